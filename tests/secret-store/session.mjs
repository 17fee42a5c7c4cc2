// A private Secret Service for end-to-end runs: its own D-Bus session bus and
// a gnome-keyring unlocked with a throw-away password in a throw-away home.
// The program reaches it through DBUS_SESSION_BUS_ADDRESS only, so the
// user's own keyring is never touched.
import { spawn } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

function waitForLine(child, what, ms = 10_000) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`${what}: no answer after ${ms} ms`)), ms);
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const newline = text.indexOf('\n');
      if (newline >= 0) {
        clearTimeout(timer);
        resolve(text.slice(0, newline).trim());
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited with ${code}`));
    });
  });
}

function kill(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  try {
    process.kill(-child.pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

/** Resolves {env: {DBUS_SESSION_BUS_ADDRESS}, stop()}. */
export async function startSecretService() {
  const home = await fs.mkdtemp(path.join(os.tmpdir(), 'aul-keyring-'));
  const runtime = path.join(home, 'run');
  await fs.mkdir(runtime, { mode: 0o700 });
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
    detached: true,
  });
  const started = [bus];
  const stop = async () => {
    for (const child of started.reverse()) kill(child);
    await fs.rm(home, { recursive: true, force: true });
  };
  process.once('exit', () => started.forEach(kill));
  try {
    const address = await waitForLine(bus, 'dbus-daemon');
    const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: address, HOME: home, XDG_DATA_HOME: path.join(home, 'data'), XDG_RUNTIME_DIR: runtime };
    delete env.DISPLAY;
    // It reads the new keyring's password from stdin, and its first process
    // exits once the daemon is ready; the daemon ends with the bus.
    const keyring = spawn('gnome-keyring-daemon', ['--unlock', '--components=secrets'], {
      env,
      stdio: ['pipe', 'ignore', 'ignore'],
    });
    keyring.stdin.end('aul-test-keyring');
    const code = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('gnome-keyring-daemon: no answer after 10000 ms')), 10_000);
      keyring.on('exit', (c) => {
        clearTimeout(timer);
        resolve(c);
      });
    });
    if (code !== 0) throw new Error(`gnome-keyring-daemon exited with ${code}`);
    return { env: { DBUS_SESSION_BUS_ADDRESS: address }, stop };
  } catch (e) {
    await stop();
    throw e;
  }
}
