// The harness's aimed clicks. WebDriver aims at where a control is when asked;
// one that is about to move (an entrance not yet drawn) takes the click
// somewhere else, so the click waits until it stands where it will stay, and
// only for what moves it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { appSession, clickWhenStill } from './harness.mjs';

// A button in a box fixed at the top left, above the interface. `animation`
// runs on the box or on the button; the press records whether it was still
// running then.
const place = (driver, on, animation) =>
  driver.executeScript(
    `const [on, animation] = arguments;
     document.getElementById('e2e-still')?.remove();
     const box = document.createElement('div');
     box.id = 'e2e-still';
     box.style.cssText = 'position:fixed;top:40px;left:40px;z-index:99999';
     const button = document.createElement('button');
     button.textContent = 'Pulsar';
     button.style.cssText = 'display:block;width:160px;height:48px';
     (on === 'box' ? box : button).style.animation = animation;
     window.__e2eStillPress = null;
     button.addEventListener('click', () => {
       window.__e2eStillPress = { running: [box, button].some((e) => e.getAnimations().some((a) => a.playState === 'running')) };
     });
     box.append(button);
     document.body.append(box);
     return button;`,
    on,
    animation,
  );

describe('clicks aimed at a control that may move', () => {
  const session = appSession();

  // The entrances wait three seconds before moving: far longer than a click
  // takes, so a click that does not wait lands while they still wait.
  for (const { what, on, animation, waits } of [
    { what: 'a button in a box whose entrance has yet to start', on: 'box', animation: 'slide-up-full 200ms ease 3s both', waits: true },
    { what: 'a button whose own entrance has yet to start', on: 'button', animation: 'slide-in-left 200ms ease 3s both', waits: true },
    // A fade leaves the button where it is: no wait, however long it lasts;
    // nor for an endless bob, which would never end.
    { what: 'a button in a box fading in for a minute', on: 'box', animation: 'fade-in 60s linear both', waits: false },
    { what: 'a button in a box that bobs without end', on: 'box', animation: 'gentle-bounce 3s ease-in-out infinite', waits: false },
  ]) {
    test(`the click on ${what} ${waits ? 'comes once it stands still' : 'does not wait'}`, async () => {
      const { driver } = session.app;
      const button = await place(driver, on, animation);
      await clickWhenStill(driver, button);
      const press = await driver.executeScript('return window.__e2eStillPress');
      assert.ok(press, 'the button took the click');
      assert.equal(press.running, !waits, waits ? 'pressed while its entrance was still to come' : 'the click waited on what does not move it');
    });
  }
});
