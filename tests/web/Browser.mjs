// Chromium for the web test: the system's own, headless, on a fresh profile, with its background traffic off; every
// page's requests are routed, and any that is not to 127.0.0.1 is aborted and written down.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const FLAGS = [
  '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
];

// PR_CHROMIUM, else chromium on PATH.
function chromiumPath() {
  if (process.env.PR_CHROMIUM) return process.env.PR_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (apt-get install chromium, or set PR_CHROMIUM)');
  }
}

// Playwright starts it on a temporary profile of its own, removed when it closes.
export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: FLAGS });
}

// What the pages of one context asked for: every request, and those refused for not going to 127.0.0.1.
export class NetworkLog {
  constructor() {
    this.requests = [];
    this.refused = [];
  }
}

function onLoopback(url) {
  try {
    return new URL(url).hostname === '127.0.0.1';
  } catch {
    return false;
  }
}

// A context with the page options OPTIONS whose every request goes through LOG. Service workers are kept out: a
// request one makes would not pass the routing.
export async function guardedContext(browser, options, log) {
  const context = await browser.newContext({ serviceWorkers: 'block', ...options });
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (onLoopback(url)) return route.continue();
    log.refused.push(url);
    return route.abort('blockedbyclient');
  });
  context.on('request', (r) => {
    log.requests.push(r.url());
    // Whatever slipped past the routing (a scheme it does not see) counts as refused too.
    if (!onLoopback(r.url()) && !/^(data|blob):/.test(r.url()) && !log.refused.includes(r.url()))
      log.refused.push(r.url());
  });
  return context;
}
