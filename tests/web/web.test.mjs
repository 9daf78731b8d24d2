// The web build in headless Chromium, served by the test's own server on 127.0.0.1: the game played through on a
// desktop page and on an upright phone page, and the browser transport's fetch checks. Every request a page makes
// is routed, and one that is not to 127.0.0.1 fails the test. Figures are printed as "figure: ..." lines.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, guardedContext, NetworkLog } from './Browser.mjs';
import { GameLayout } from './GameLayout.mjs';
import { GamePage, scoreOf, thisRun } from './GamePage.mjs';
import { colourCount } from './PngPixels.mjs';
import { TestServer } from './TestServer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const bundle = process.env.PR_WEB_BUNDLE || path.join(repo, 'build/web');
const fetchCheck = process.env.PR_FETCH_CHECK || path.join(repo, 'build/web-cmake/tests/web');
const shots = process.env.PR_WEB_SHOTS || path.join(repo, 'build/web-test');

// The game never leaves the machine: offline, and seeded so a run starts the same way.
const GAME = '/?net=offline&seed=7';
const DEVICES = [
  { name: 'desktop', touch: false, options: { viewport: { width: 1280, height: 720 } } },
  {
    name: 'phone', touch: true,
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
];

let server, browser;
const layout = new GameLayout(path.join(repo, 'assets'));

function figure(text) {
  console.log(`figure: ${text}`);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(bundle, 'index.html')), `no web build at ${bundle} (tools/web-build.sh)`);
  server = await new TestServer({ '/fetch-check/': fetchCheck, '/': bundle }).start();
  browser = await launchChromium();
  fs.mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

for (const device of DEVICES) {
  test(`the game plays through on a ${device.name} page`, async () => {
    const log = new NetworkLog();
    const context = await guardedContext(browser, device.options, log);
    try {
      const game = new GamePage(await context.newPage(), layout, device);
      const t0 = Date.now();
      const step = (what) => console.log(`  ${device.name}: ${what} at ${((Date.now() - t0) / 1000).toFixed(1)} s`);
      await game.page.goto(server.url(GAME));
      let s = await game.until('the first frame', (st) => st.frames >= 1 && st.firstFrameAt > 0, 60000);
      figure(`${device.name} first frame ${Math.round(s.firstFrameAt)} ms after navigation`);
      assert.equal(s.scene, 'Consent', 'a fresh profile starts at the consent');
      assert.equal(s.readOnly, false, 'the only tab saves');
      assert.equal(s.memoryOnly, false, 'progress goes to IndexedDB');

      step('first frame');
      await game.tap('consentContinue');
      await game.until('the menu after the splash', (st) => st.scene === 'MainMenu', 30000);
      for (const place of ['menuPlay', 'firstEnvironment', 'environmentNext', 'pendulumStart']) await game.tap(place);
      step('menu');
      await game.until('the play scene', (st) => st.scene === 'GamePlay', 30000);

      // Hold the pendulum back for a while from the start of a run, then let it go: the swing carries on and strikes
      // the first coin car. A run that fails first (the browser's timing is not the same every time) starts again.
      for (let run = 1; ; ++run) {
        await game.hold('road', 3000);
        const struck = (st) => scoreOf(st.summary) > 0 || /fail/.test(thisRun(st.summary));
        s = await game.until('a strike after letting go', struck, 10000);
        step(`run ${run}: ${s.summary}`);
        if (scoreOf(s.summary) > 0) break;
        assert.ok(run < 4, `no score in ${run} runs: ${s.summary}`);
        await game.until('the fail panel', (st) => /failed:/.test(thisRun(st.summary)), 10000);
        await restart(game);
      }
      step('scored');
      figure(`${device.name} frame time ${s.frameMs.toFixed(1)} ms in play (median of the last 120 frames)`);

      // Escape pauses a run under way; the swing goes on to a forbidden car a second after its strike, so a run that
      // failed before the key was seen is restarted first.
      for (let tries = 1; ; ++tries) {
        if (/fail/.test(thisRun((await game.status()).summary))) {
          await game.until('the fail panel', (st) => /failed:/.test(thisRun(st.summary)), 10000);
          await restart(game);
        }
        await game.page.keyboard.press('Escape');
        const settled = (st) => /, paused$|fail/.test(thisRun(st.summary));
        s = await game.until('the pause after Escape', settled, 10000);
        if (/, paused$/.test(thisRun(s.summary))) break;
        assert.ok(tries < 3, `Escape never paused a run: ${s.summary}`);
      }
      step('paused');
      const shot = await game.page.locator('canvas').screenshot({ path: path.join(shots, `${device.name}-play.png`) });
      const colours = colourCount(shot);
      assert.ok(colours > 16, `the canvas shows ${colours} colours: blank or flat`);

      // The strike's coins reach IndexedDB, and a reload finds them (and the consent given).
      const balance = await waitFor('the balance saved', () => game.savedInt('balance'), (b) => b > 0);
      step('balance saved');
      await game.page.reload();
      s = await game.until('the first frame after the reload', (st) => st.frames >= 1, 60000);
      await game.until('the consent remembered', (st) => st.scene === 'Splash' || st.scene === 'MainMenu', 15000);
      step('reloaded');
      assert.equal(await game.savedInt('balance'), balance, 'the balance after the reload');
      assert.equal((await game.status()).readOnly, false, 'the reloaded tab saves');
      step('balance kept');

      // A second tab of the same profile while the first is open: it reads the progress and saves nothing.
      const second = new GamePage(await context.newPage(), layout, device);
      await second.page.goto(server.url(GAME));
      s = await second.until('the second tab\'s first frame', (st) => st.frames >= 1, 60000);
      assert.equal(s.readOnly, true, 'the second tab saves nothing');
      assert.equal((await game.status()).readOnly, false, 'the first tab still saves');

      step('second tab');
      assert.deepEqual([...game.errors, ...second.errors], [], 'errors on the pages');
      assert.deepEqual(log.refused, [], 'requests not to 127.0.0.1');
      figure(`${device.name} requests ${log.requests.length}, none outside 127.0.0.1`);
    } finally {
      await context.close();
    }
  });
}

test('the browser transport passes its fetch checks', async () => {
  assert.ok(fs.existsSync(path.join(fetchCheck, 'FetchCheck.js')), `no FetchCheck.js in ${fetchCheck}`);
  const log = new NetworkLog();
  const context = await guardedContext(browser, {}, log);
  try {
    const page = await context.newPage();
    const lines = [];
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const done = new Promise((resolve) => page.on('console', (m) => {
      const text = m.text();
      if (/^(PASS|FAIL|INFO) /.test(text)) console.log(`  ${text}`);
      lines.push(text);
      const end = /^FetchCheck: (\d+) passed, (\d+) failed$/.exec(text);
      if (end) resolve({ passed: Number(end[1]), failed: Number(end[2]) });
    }));
    await page.goto(server.fetchCheckUrl());
    let timer;
    const result = await Promise.race([
      done, new Promise((resolve) => { timer = setTimeout(() => resolve(null), 150000); }),
    ]);
    clearTimeout(timer);
    assert.ok(result, `the fetch checks never ended; their output:\n${lines.join('\n')}`);
    assert.deepEqual(lines.filter((l) => l.startsWith('FAIL ')), []);
    assert.equal(result.failed, 0);
    assert.ok(result.passed > 0, 'no fetch check ran');
    assert.deepEqual(errors, [], 'errors on the page');
    assert.deepEqual(log.refused, [], 'requests not to 127.0.0.1');
  } finally {
    await context.close();
  }
});

// Taps the fail panel's restart until a new run is under way: the panel takes a moment to come in, as a player sees.
async function restart(game) {
  const end = Date.now() + 15000;
  for (;;) {
    await game.tap('failRestart');
    const started = (st) => /still playing/.test(thisRun(st.summary));
    if (await game.until('a new run', started, 1000).catch(() => null)) return;
    assert.ok(Date.now() < end, 'the fail panel\'s restart never started a new run');
  }
}

// Calls READ until ACCEPT holds of its value, for at most TIMEOUTMS.
async function waitFor(what, read, accept, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await read();
    if (accept(v)) return v;
    if (Date.now() > end) throw new Error(`${what}: not within ${timeoutMs / 1000} s (last: ${JSON.stringify(v)})`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}
