// One page of the game as the web test plays it: the page's status object (window.pendulumRush), waits for states
// of it, taps and holds where GameLayout puts the buttons (mouse on a desktop page, touch on a phone), and the
// progress the page saved in IndexedDB.
const POLL_MS = 100;
const KEPT_LINES = 30;

export class GamePage {
  constructor(page, layout, { touch }) {
    this.page = page;
    this.layout = layout;
    this.touch = touch;
    this.errors = [];
    // The page's last lines, for a failure to show.
    this.lines = [];
    page.on('pageerror', (e) => this.errors.push(String(e)));
    page.on('console', (m) => {
      this.lines.push(`${m.type()}: ${m.text()}`);
      if (this.lines.length > KEPT_LINES) this.lines.shift();
    });
  }

  async status() {
    return this.page.evaluate(() => (window.pendulumRush ? { ...window.pendulumRush } : null));
  }

  // Polls the status until HOLDS is true of it; fails naming WHAT and the last status seen.
  async until(what, holds, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let s = null;
    for (;;) {
      s = await this.status();
      if (s && holds(s)) return s;
      if (Date.now() > end) {
        throw new Error(`${what}: not within ${timeoutMs / 1000} s; the page's status: ${JSON.stringify(s)}; ` +
          `its last lines:\n${[...this.lines, ...this.errors].join('\n')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, POLL_MS));
    }
  }

  point(place) {
    const { width, height } = this.page.viewportSize();
    return this.layout.centre(place, width, height);
  }

  // A tap on PLACE, then a wait until the game has stepped past it and drawn what it changed.
  async tap(place) {
    const before = (await this.status()).frames;
    const { x, y } = this.point(place);
    if (this.touch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
    await this.browserFrames(3);
    await this.until(`a tap on ${place} drawn`, (s) => s.frames > before, 10000);
  }

  // N of the browser's frames: the game steps in its frame callback, so it has stepped since.
  async browserFrames(n) {
    await this.page.evaluate((count) => new Promise((resolve) => {
      const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
      next(count);
    }), n);
  }

  // Presses PLACE and keeps it pressed for MS, then lets go.
  async hold(place, ms) {
    const { x, y } = this.point(place);
    if (this.touch) {
      // Playwright's touchscreen only taps; the browser's own touch input holds.
      const cdp = await this.page.context().newCDPSession(this.page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await new Promise((resolve) => setTimeout(resolve, ms));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
    } else {
      await this.page.mouse.move(x, y);
      await this.page.mouse.down();
      await new Promise((resolve) => setTimeout(resolve, ms));
      await this.page.mouse.up();
    }
  }

  // The store the game saved to IndexedDB (the IDBFS copy of /data/settings.json), or null while there is none.
  async savedSettings() {
    return this.page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/data');
      // No database yet: none is made here.
      open.onupgradeneeded = () => open.transaction.abort();
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          return resolve(null);
        }
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/settings.json');
        get.onerror = () => { db.close(); resolve(null); };
        get.onsuccess = () => {
          db.close();
          try {
            resolve(JSON.parse(new TextDecoder().decode(get.result.contents)).values);
          } catch {
            resolve(null);
          }
        };
      };
    }));
  }

  async savedInt(key) {
    const values = await this.savedSettings();
    return values && values[key] && Number.isInteger(values[key].int) ? values[key].int : null;
  }
}

// The summary's part about the run under way, without what it says of the session's earlier runs.
export function thisRun(summary) {
  return (summary || '').split(' (run ')[0];
}

// The score in a run summary ("score 12, coins +30, ..."), or -1.
export function scoreOf(summary) {
  const m = /\bscore (\d+)/.exec(thisRun(summary));
  return m ? Number(m[1]) : -1;
}
