// Sweep rows of the maths, figure, text and container blocks: one per type
// and variant, answers taken from the record (see block-sweep.test.mjs).
import assert from 'node:assert/strict';

import { By, Key } from 'selenium-webdriver';

const TRY_AGAIN = 'Intenta de nuevo';

/**
 * Waits for a wrong answer told in words: the try-again line seen and said,
 * and the field described by it.
 */
async function toldWrong(ctx, field) {
  await ctx.status(TRY_AGAIN);
  await ctx.wait(
    () => ctx.driver.executeScript(
      `const ids = (arguments[0].getAttribute('aria-describedby') ?? '').split(/\\s+/).filter(Boolean);
       return ids.some((id) => document.getElementById(id)?.textContent.includes(arguments[1]));`,
      field, TRY_AGAIN,
    ),
    `${ctx.block.type}: the field described by its try-again line`,
  );
}

// Numbers as the blocks print them: shortest decimal form.
const num = (n) => String(n);
const wrongNumber = (n) => num(n + 1);

/** A strategy card's name: whose it is, then what it says. */
const strategyName = (o) => `Estrategia de ${o.characterName}: ${o.strategyText}`.replace(/\s+/g, ' ').trim();

/** Tick values of a number line by repeated addition, rounded as the block does. */
function ticks(b) {
  const digits = Math.max(...[b.start, b.step].map((n) => (String(n).split('.')[1] ?? '').length));
  const out = [];
  for (let v = b.start; v <= b.end; v = Number((v + b.step).toFixed(digits))) out.push(v);
  const labels = Array.isArray(b.prefilledLabels) ? b.prefilledLabels : null;
  return out.map((value) => ({ value, printed: labels ? labels.includes(value) : value === b.start || value === b.end }));
}

/**
 * What stands on a number line's axis: every tick's number, field or box
 * must stay clear of the axis and its arrowhead, and the arrowhead must start
 * past the last mark.
 */
async function axisClear(ctx) {
  const faults = await ctx.driver.executeScript(`
    const faults = [];
    const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const strips = new Set([...arguments[0].querySelectorAll('[data-testid="tick"]')].map((t) => t.parentElement));
    for (const strip of strips) {
      // The strip draws the axis and its arrowhead beside the ticks: the long one is the axis.
      const [line, arrow] = [...strip.querySelectorAll(':scope > [aria-hidden="true"]')]
        .map((e) => e.getBoundingClientRect()).sort((a, b) => b.width - a.width);
      const ticks = [...strip.querySelectorAll('[data-testid="tick"]')];
      ticks.forEach((tick, i) => {
        const content = tick.querySelector('[data-tick-content]');
        const box = content.getBoundingClientRect();
        const what = 'tick ' + (i + 1) + ' (' + (content.querySelector('input')?.value ?? content.textContent).trim() + ')';
        if (meets(box, line)) faults.push(what + ' is crossed by the axis');
        if (meets(box, arrow)) faults.push(what + ' meets the arrowhead');
      });
      // Past the last mark where the strip has room for it; inside the strip always.
      const mark = ticks.at(-1).firstElementChild.getBoundingClientRect();
      const edge = strip.getBoundingClientRect().right;
      if (edge - mark.right >= arrow.width && mark.right > arrow.left + 0.5)
        faults.push('the arrowhead starts at ' + arrow.left + ', before the last mark ends at ' + mark.right);
      if (arrow.right > edge + 0.5) faults.push('the arrowhead ends at ' + arrow.right + ', past the strip at ' + edge);
    }
    return faults;`, ctx.root);
  assert.deepEqual(faults, [], 'number line');
}

/** Lower, upper and nearer mark of an estimation scale around the real count. */
function scaleAround(b) {
  const start = b.rangeStart ?? 0;
  const end = b.rangeEnd ?? 100;
  const step = b.rangeStep ?? 10;
  const marks = [];
  for (let m = start; m <= end; m += step) marks.push(m);
  const below = marks.filter((m) => m <= b.realCount);
  const above = marks.filter((m) => m >= b.realCount);
  const lower = below.length ? below.at(-1) : start;
  const upper = above.length ? above[0] : end;
  const nearer = Math.abs(b.realCount - lower) <= Math.abs(upper - b.realCount) ? lower : upper;
  return { lower, upper, nearer, step };
}

/** An expression of the working keys that reaches the target: two numbers and one operator. */
function calculatorExpression(b) {
  const ok = (n) => ![...String(n)].some((d) => b.disabledKeys.includes(d));
  const ops = [['+', (x, y) => x + y], ['×', (x, y) => x * y], ['-', (x, y) => x - y], ['÷', (x, y) => x / y]]
    .filter(([op]) => !b.disabledKeys.includes(op));
  for (let x = 0; x < 100; x++) {
    for (let y = 1; y < 100; y++) {
      if (!ok(x) || !ok(y)) continue;
      for (const [op, f] of ops) if (Math.abs(f(x, y) - b.target) < 0.001) return `${x}${op}${y}`;
    }
  }
  throw new Error(`no expression reaches ${b.target} without ${b.disabledKeys.join(' ')}`);
}

/** Bills and coins for an amount, largest first. */
function coins(amount, denominations) {
  const counts = denominations.map(() => 0);
  let rest = amount;
  const order = denominations.map((d, i) => [d, i]).sort((a, c) => c[0] - a[0]);
  for (const [d, i] of order) {
    while (rest >= d - 1e-9) {
      counts[i]++;
      rest = Number((rest - d).toFixed(6));
    }
  }
  assert.equal(rest, 0, `VL$${amount} cannot be made of ${denominations.join(', ')}`);
  return counts;
}

// The name of a field that answers a question, as the blocks give it.
const answerName = (question, i) => {
  const words = (question ?? '').replace(/\s+/g, ' ').trim();
  return words === '' ? `Respuesta ${i + 1}` : `Respuesta a: ${words}`;
};

const pressAll = async (ctx, names) => {
  for (const name of names) await ctx.press(await ctx.control(name));
};

/**
 * Paints the cells [row, col] (from 0) of a colouring grid by keyboard: Tab
 * reaches the grid at one cell, the arrows go from cell to cell, Enter paints.
 */
async function paintByArrows(ctx, cells) {
  const stops = await ctx.driver.executeScript('return [...arguments[0].querySelectorAll(\'[role="grid"] button\')].filter((b) => b.tabIndex === 0)', ctx.root);
  assert.equal(stops.length, 1, 'the grid is one Tab stop');
  const focused = () => ctx.driver.executeScript('return document.activeElement?.getAttribute("aria-label") ?? ""');
  await ctx.press(stops[0], Key.NULL);
  const from = /^Celda (\d+),(\d+)/.exec(await focused());
  let at = [Number(from[1]) - 1, Number(from[2]) - 1];
  for (const [r, c] of cells) {
    const keys = [
      ...Array(Math.abs(r - at[0])).fill(r > at[0] ? Key.ARROW_DOWN : Key.ARROW_UP),
      ...Array(Math.abs(c - at[1])).fill(c > at[1] ? Key.ARROW_RIGHT : Key.ARROW_LEFT),
    ];
    if (keys.length) await ctx.driver.actions().sendKeys(...keys).perform();
    await ctx.wait(async () => (await focused()).startsWith(`Celda ${r + 1},${c + 1}`), `the arrows reach cell ${r + 1},${c + 1}`);
    await ctx.driver.actions().sendKeys(Key.ENTER).perform();
    at = [r, c];
  }
}

async function typeFields(ctx, pairs) {
  for (const [name, text] of pairs) await ctx.type(await ctx.control(name), text);
}

export const rows = [
  // ---------- typed numbers ----------
  {
    type: 'number-line', variant: 'fill', when: (b) => b.mode === 'fill',
    async wrong(ctx) {
      const t = ticks(ctx.block);
      const i = t.findIndex((x) => !x.printed);
      const field = await ctx.control(`Marca ${i + 1}`);
      await ctx.type(field, wrongNumber(t[i].value));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      const t = ticks(ctx.block);
      await typeFields(ctx, t.flatMap((x, i) => (x.printed ? [] : [[`Marca ${i + 1}`, num(x.value)]])));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Completaste la recta numérica.');
      await axisClear(ctx);
    },
  },
  {
    type: 'number-line', variant: 'place', when: (b) => b.mode === 'place',
    async wrong(ctx) {
      const t = ticks(ctx.block);
      const target = ctx.block.targets[0];
      const elsewhere = t.findIndex((x) => !x.printed && x.value !== target);
      await pressAll(ctx, [`Ubicar ${num(target)}`, `Marca ${elsewhere + 1}`]);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      const t = ticks(ctx.block);
      for (const target of ctx.block.targets) {
        await pressAll(ctx, [`Ubicar ${num(target)}`, `Marca ${t.findIndex((x) => x.value === target) + 1}`]);
      }
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Completaste la recta numérica.');
      await axisClear(ctx);
    },
  },
  {
    type: 'hundreds-chart',
    async wrong(ctx) {
      const n = ctx.block.blanks[0];
      const field = await ctx.control(`Casilla ${num(n)}`);
      await ctx.type(field, wrongNumber(n));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      await typeFields(ctx, ctx.block.blanks.map((n) => [`Casilla ${num(n)}`, num(n)]));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Completaste la tabla.');
    },
  },
  {
    type: 'multiplication-table',
    async wrong(ctx) {
      const [r, c] = ctx.block.blanks[0];
      const field = await ctx.control(`Producto ${r}×${c}`);
      await ctx.type(field, wrongNumber(r * c));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      await typeFields(ctx, ctx.block.blanks.map(([r, c]) => [`Producto ${r}×${c}`, num(r * c)]));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Completaste la tabla.');
    },
  },
  {
    type: 'calculator-chain',
    async wrong(ctx) {
      const first = ctx.block.rows[0];
      const field = await ctx.control('Fila 1 paso 1');
      await ctx.type(field, wrongNumber(first.start + Number(first.ops[0])));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      const pairs = [];
      ctx.block.rows.forEach((row, r) => {
        let value = row.start;
        row.ops.forEach((op, s) => {
          value += Number(op);
          pairs.push([`Fila ${r + 1} paso ${s + 1}`, num(value)]);
        });
      });
      await typeFields(ctx, pairs);
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Completaste todas las operaciones.');
    },
  },
  {
    type: 'price-board',
    async wrong(ctx) {
      const field = await ctx.control(answerName(ctx.block.problems[0].statement, 0));
      await ctx.type(field, wrongNumber(ctx.block.problems[0].expectedTotal));
      await ctx.invalid(field);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await typeFields(ctx, ctx.block.problems.map((p, i) => [answerName(p.statement, i), `VL$ ${p.expectedTotal}`]));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Resolviste todos los problemas.');
    },
  },
  {
    type: 'division-diagram',
    async wrong(ctx) {
      const field = await ctx.control('¿Cuántos hay en cada grupo?');
      await ctx.type(field, wrongNumber(Math.floor(ctx.block.total / ctx.block.groups)));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      const per = Math.floor(ctx.block.total / ctx.block.groups);
      const pairs = [];
      if (ctx.block.askPerGroup) pairs.push(['¿Cuántos hay en cada grupo?', num(per)]);
      if (ctx.block.askRemainder) pairs.push(['¿Cuántos sobran?', num(ctx.block.total - per * ctx.block.groups)]);
      await typeFields(ctx, pairs);
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Repartiste correctamente.');
    },
  },
  {
    type: 'rectangle-area-grid',
    async wrong(ctx) {
      const field = await ctx.control('¿Cuántos cuadraditos tiene el rectángulo?');
      await ctx.type(field, wrongNumber(ctx.block.rows * ctx.block.cols));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      const area = ctx.block.rows * ctx.block.cols;
      await typeFields(ctx, [['¿Cuántos cuadraditos tiene el rectángulo?', num(area)]]);
      await ctx.status(ctx.block.successMessage ?? `¡Exacto! El área es ${area} cuadraditos.`);
    },
  },

  // ---------- typed words ----------
  {
    type: 'bar-chart',
    async wrong(ctx) {
      const field = await ctx.control(answerName(ctx.block.questions[0].question, 0));
      // As long as the expected answer: a shorter one is not told wrong yet.
      await ctx.type(field, 'no lo sé'.padEnd((ctx.block.questions[0].expectedAnswer ?? '').trim().length, '.'));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      await typeFields(ctx, ctx.block.questions.map((q, i) => [answerName(q.question, i), q.expectedAnswer ?? 'no sé']));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Respondiste todas las preguntas.');
    },
  },
  {
    type: 'height-compare',
    async wrong(ctx) {
      const q = ctx.block.questions[0];
      const field = await ctx.control(q.question);
      await ctx.type(field, 'x'.repeat(q.expectedAnswer.length));
      await ctx.invalid(field);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await typeFields(ctx, ctx.block.questions.map((q) => [q.question, q.expectedAnswer]));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Comparaste las alturas correctamente.');
    },
  },
  {
    type: 'fraction-visual',
    async wrong(ctx) {
      const field = await ctx.control(answerName(ctx.block.question, 0));
      await ctx.type(field, '9/9');
      await ctx.press(await ctx.control('Verificar'));
      await ctx.invalid(field);
      await toldWrong(ctx, field);
    },
    async right(ctx) {
      await ctx.type(await ctx.control(answerName(ctx.block.question, 0)), ctx.block.expectedAnswer);
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente!');
    },
  },
  {
    type: 'word-problem-solver', variant: 'answer-only', when: (b) => (b.showFields ?? 'all') !== 'all',
    async wrong(ctx) {
      const [answer] = await ctx.controls(/^Respuesta completa(, problema .+)?$/, 'textarea');
      await ctx.type(answer, 'no lo sé');
      await ctx.press(await ctx.control('Verificar'));
      await ctx.invalid(answer);
      await toldWrong(ctx, answer);
    },
    async right(ctx) {
      await solveProblems(ctx, false);
    },
  },
  {
    type: 'word-problem-solver', variant: 'all-fields',
    async wrong(ctx) {
      const [known] = await ctx.controls(/^¿Qué se conoce\?(, problema .+)?$/, 'textarea');
      const [wanted] = await ctx.controls(/^¿Qué se quiere averiguar\?(, problema .+)?$/, 'textarea');
      const [answer] = await ctx.controls(/^Respuesta completa(, problema .+)?$/, 'textarea');
      await ctx.type(known, 'Los números del problema');
      await ctx.type(wanted, 'Lo que pregunta');
      await ctx.type(answer, 'no lo sé');
      await ctx.press(await ctx.control('Verificar'));
      await ctx.invalid(answer);
      await toldWrong(ctx, answer);
    },
    async right(ctx) {
      await solveProblems(ctx, true);
    },
  },

  // ---------- checked with "Verificar" ----------
  {
    type: 'estimation',
    async wrong(ctx) {
      const { lower, upper, nearer, step } = scaleAround(ctx.block);
      await typeFields(ctx, [
        ['Mi estimación', num(ctx.block.realCount + 5)],
        ['Conteo real', num(ctx.block.realCount)],
        ['Valor menor del rango', num(lower)],
        ['Valor mayor del rango', num(upper)],
        ['Más cerca de', num(nearer === lower ? (upper === lower ? lower + step : upper) : lower)],
      ]);
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await typeFields(ctx, [['Más cerca de', num(scaleAround(ctx.block).nearer)]]);
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Estimaste y verificaste correctamente.');
    },
  },
  {
    type: 'money-amount', variant: 'compose', when: (b) => b.mode === 'compose',
    wrong: (ctx) => moneyWrong(ctx),
    right: (ctx) => moneyRight(ctx, ctx.block.target),
  },
  {
    type: 'money-amount', variant: 'change',
    wrong: (ctx) => moneyWrong(ctx),
    right: (ctx) => moneyRight(ctx, Number((ctx.block.paidWith - ctx.block.itemPrice).toFixed(6))),
  },
  {
    type: 'grid-coloring', variant: 'target-cells', when: (b) => Array.isArray(b.targetCells) && b.targetCells.length > 0,
    async wrong(ctx) {
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await paintByArrows(ctx, ctx.block.targetCells);
      const n = ctx.block.targetCells.length;
      await ctx.wait(async () => (await ctx.controls(/^Celda \d+,\d+, \p{L}/u, 'button')).length === n, 'each painted cell named with its colour');
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente!');
    },
  },
  {
    type: 'grid-coloring', variant: 'count', when: (b) => typeof b.expectedCount === 'number',
    async wrong(ctx) {
      await paintByArrows(ctx, [[0, 0]]);
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      const cells = [];
      for (let r = 0; r < ctx.block.rows; r++) for (let c = 0; c < ctx.block.cols; c++) cells.push([r, c]);
      // Cell 1,1 is painted already.
      await paintByArrows(ctx, cells.slice(1, ctx.block.expectedCount));
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente!');
    },
  },
  {
    // Free colouring: nothing can be wrong.
    type: 'grid-coloring', variant: 'free',
    async right(ctx) {
      const swatches = await ctx.controls(/^Color /);
      await ctx.press(swatches.at(-1));
      await paintByArrows(ctx, [[0, 0], [1, 1]]);
      await ctx.press(await ctx.control('Verificar'));
      await ctx.status(ctx.block.successMessage ?? '¡Excelente!');
    },
  },
  {
    type: 'broken-calculator',
    async wrong(ctx) {
      const digit = ['9', '8', '7', '6', '5', '4', '3'].find((d) => !ctx.block.disabledKeys.includes(d) && Number(d) !== ctx.block.target);
      await pressAll(ctx, [`Tecla ${digit}`, 'Tecla =']);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await ctx.press(await ctx.control('Borrar'));
      await pressAll(ctx, [...calculatorExpression(ctx.block), '='].map((k) => `Tecla ${k}`));
      await ctx.status(ctx.block.successMessage ?? `¡Excelente! Lograste ${ctx.block.target} sin usar las teclas bloqueadas.`);
    },
  },
  {
    type: 'calc-match-by-color',
    async wrong(ctx) {
      const [first, second] = ctx.block.groups;
      const miss = ctx.block.calculations.find((c) => String(c.result) === String(second.result));
      await pressAll(ctx, [`Color para resultado ${first.result}`, miss.expression]);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      for (const group of ctx.block.groups) {
        await pressAll(ctx, [`Color para resultado ${group.result}`,
          ...ctx.block.calculations.filter((c) => String(c.result) === String(group.result)).map((c) => c.expression)]);
      }
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Clasificaste todos los cálculos.');
    },
  },
  {
    type: 'strategy-analysis', variant: 'multiple', when: (b) => b.multiSelect === true,
    async wrong(ctx) {
      await ctx.press(await ctx.control(strategyName(ctx.block.options.find((o) => !o.isCorrect))));
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      // Take the wrong pick back, then pick every right one.
      await ctx.press(await ctx.control(strategyName(ctx.block.options.find((o) => !o.isCorrect))));
      await pressAll(ctx, ctx.block.options.filter((o) => o.isCorrect).map(strategyName));
      await ctx.status(ctx.block.successMessage ?? '¡Bien! Identificaste la estrategia correcta.');
    },
  },
  {
    type: 'strategy-analysis', variant: 'single',
    async wrong(ctx) {
      await ctx.press(await ctx.control(strategyName(ctx.block.options.find((o) => !o.isCorrect))));
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await ctx.press(await ctx.control(strategyName(ctx.block.options.find((o) => o.isCorrect))));
      await ctx.status(ctx.block.successMessage ?? '¡Bien! Identificaste la estrategia correcta.');
    },
  },
  {
    type: 'geometry-figure',
    async wrong(ctx) {
      const t = ctx.block.targets;
      const other = t.findIndex((x) => x.expected !== t[0].expected);
      await pressAll(ctx, [`Etiqueta ${t[0].expected}`, `Posición ${other + 1}`]);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      for (const [i, target] of ctx.block.targets.entries()) await pressAll(ctx, [`Etiqueta ${target.expected}`, `Posición ${i + 1}`]);
      await ctx.status(ctx.block.successMessage ?? '¡Excelente! Etiquetaste correctamente la figura.');
    },
  },

  // ---------- self-assessment: choices, nothing judged ----------
  {
    type: 'self-assessment-bar-chart',
    use: (ctx) => choose(ctx, ['¡Lo hago muy bien!', 'Lo estoy aprendiendo', 'Todavía me cuesta']),
  },
  {
    type: 'self-assessment-emoji', variant: 'difficulty', when: (b) => Array.isArray(b.emojiSet) && b.emojiSet[0] === 'hard',
    use: (ctx) => choose(ctx, ctx.block.items.map((i) => `${i.label}: 🙂 Fácil`)),
  },
  {
    type: 'self-assessment-emoji', variant: 'faces',
    use: (ctx) => choose(ctx, ctx.block.items.map((i) => `${i.label}: 🙂`)),
  },
  {
    type: 'self-assessment-traffic-light',
    use: (ctx) => choose(ctx, ctx.block.items.map((i) => `${i.label}: Lo logré`)),
  },

  // ---------- shown, not answered ----------
  { type: 'text', use: (ctx) => shows(ctx, ctx.block.content.replace(/\{\{|\}\}/g, '').split('\n')[0]) },
  {
    type: 'heading',
    async use(ctx) {
      // Its level follows the page's outline (which axe's heading-order checks), not the record alone.
      const h = await ctx.find('h1, h2, h3, h4, h5, h6');
      const shown = await ctx.driver.executeScript('return arguments[0].textContent', h);
      assert.equal(shown.replace(/\s+/g, ' ').trim(), ctx.block.content.replace(/\{\{|\}\}/g, ''));
    },
  },
  {
    type: 'image',
    async use(ctx) {
      const img = await ctx.find('img');
      assert.equal(await img.getAttribute('alt'), ctx.block.alt);
      assert.ok(await ctx.driver.executeScript('return arguments[0].naturalWidth > 0', img));
      // The magnifier turns on and off from the keyboard.
      await ctx.press(await ctx.control('Activar lupa'));
      await ctx.press(await ctx.control('Desactivar lupa'));
    },
  },
  { type: 'divider', use: async (ctx) => assert.ok(await ctx.visible(await ctx.find('hr'))) },
  {
    type: 'letter-tiles',
    async use(ctx) {
      const text = await ctx.text();
      for (const letter of ctx.block.letters) assert.ok(text.includes(letter), `tile ${letter}`);
    },
  },
  { type: 'section', use: (ctx) => shows(ctx, ctx.block.label, true) },
  {
    type: 'sub-activity-group',
    async use(ctx) {
      for (const group of ctx.block.children) await shows(ctx, group.label);
    },
  },
  { type: 'sub-activity', use: async (ctx) => assert.ok((await ctx.findAll('[data-block-type]')).length >= ctx.block.children.length) },
  { type: 'sequence-cover', use: (ctx) => shows(ctx, `Secuencia ${ctx.block.sequenceNumber}`) },
  { type: 'checkerboard', use: (ctx) => ctx.find(`[role="img"][aria-label="Tablero de ${ctx.block.rows} por ${ctx.block.cols} casillas"]`) },
  {
    type: 'calendar-month',
    async use(ctx) {
      const days = await ctx.findAll('[data-testid="day"]');
      assert.equal(days.length, ctx.block.daysInMonth);
      if (ctx.block.monthName) await shows(ctx, ctx.block.monthName);
    },
  },
  { type: 'count-card-grid', use: async (ctx) => assert.equal((await ctx.findAll('[data-testid="count-card"]')).length, ctx.block.cards.length) },
  {
    type: 'activity-reference-button',
    async use(ctx) {
      // The button floats over the page, outside the block's wrapper.
      const { driver } = ctx;
      const open = await driver.findElement(By.css(`button[aria-label="${ctx.block.label}"]`));
      await ctx.press(open);
      const dialog = await driver.findElement(By.css('[role="dialog"]'));
      await ctx.wait(async () => (await dialog.findElements(By.css('[data-block-type]'))).length > 0, 'the referenced page in the overlay');
      const back = await driver.findElement(By.css('button[aria-label="Volver a la actividad"]'));
      await ctx.press(back);
      await ctx.wait(async () => (await driver.findElements(By.css('[role="dialog"]'))).length === 0
        && (await driver.executeScript('return document.activeElement?.getAttribute("aria-label")')) === ctx.block.label,
      'the overlay closed, the keyboard back on its button');
    },
  },
];

async function solveProblems(ctx, askAll) {
  for (const [i, problem] of ctx.block.problems.entries()) {
    if (askAll) {
      await ctx.type((await ctx.controls(/^¿Qué se conoce\?(, problema .+)?$/, 'textarea'))[i], 'Los números del problema');
      await ctx.type((await ctx.controls(/^¿Qué se quiere averiguar\?(, problema .+)?$/, 'textarea'))[i], 'Lo que pregunta');
    }
    await ctx.type((await ctx.controls(/^Respuesta completa(, problema .+)?$/, 'textarea'))[i], problem.expectedAnswer);
    // A solved problem loses its button: the first one left is this problem's.
    await ctx.press((await ctx.controls(/^Verificar$/, 'button, [role="button"]'))[0]);
  }
  await ctx.status(ctx.block.successMessage ?? '¡Excelente! Resolviste todos los problemas.');
}

async function moneyWrong(ctx) {
  const d = Math.min(...ctx.block.availableDenominations);
  await ctx.press(await ctx.control(`Agregar VL$${d}`));
  await ctx.press(await ctx.control('Verificar'));
  await ctx.status(TRY_AGAIN);
  await ctx.press(await ctx.control(`Quitar VL$${d}`));
}

async function moneyRight(ctx, amount) {
  const counts = coins(amount, ctx.block.availableDenominations);
  for (const [i, d] of ctx.block.availableDenominations.entries()) {
    for (let k = 0; k < counts[i]; k++) await ctx.press(await ctx.control(`Agregar VL$${d}`));
  }
  await ctx.press(await ctx.control('Verificar'));
  await ctx.status(ctx.block.successMessage ?? '¡Excelente! Armaste el monto correcto.');
}

async function choose(ctx, names) {
  for (const name of names) {
    const [button] = await ctx.controls(new RegExp(`^${name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`, 'u'), 'button');
    assert.ok(button, `no choice ${name}`);
    await ctx.press(button);
    await ctx.wait(async () => (await button.getAttribute('aria-pressed')) === 'true', `${name} chosen`);
  }
}

async function shows(ctx, text, anyCase = false) {
  await ctx.wait(async () => {
    const shown = (await ctx.text()).replace(/\s+/g, ' ');
    return anyCase ? shown.toLowerCase().includes(text.toLowerCase()) : shown.includes(text);
  }, `${ctx.block.type} shows "${text}"`);
}
