// Browser tests: Debian's Chromium (never a downloaded browser) against the web layer's demo server,
// which the test run starts and stops. CTest passes the server's path in WEB_DEMO_SERVER.
const { defineConfig } = require('@playwright/test');
const path = require('path');
const { execFileSync } = require('child_process');

// A free port of this machine, chosen once by the runner and handed to its workers through the
// environment, so runs of several build folders at the same time do not meet.
function freePort() {
  const probe = "const s=require('net').createServer().listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})";
  return Number(execFileSync(process.execPath, ['-e', probe]).toString().trim());
}
if (!process.env.WEB_DEMO_PORT) process.env.WEB_DEMO_PORT = String(freePort());
const port = Number(process.env.WEB_DEMO_PORT);
const server = process.env.WEB_DEMO_SERVER || path.resolve(__dirname, '../../build/debug/platform/web/tests/web_demo_server');

module.exports = defineConfig({
  testDir: './tests',
  outputDir: './test-results',
  workers: 2,
  timeout: 30_000,
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    browserName: 'chromium',
    headless: true,
    viewport: { width: 1280, height: 800 },
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
    },
  },
  webServer: {
    command: `${server} ${port}`,
    url: `http://127.0.0.1:${port}/health`,
    reuseExistingServer: false,
    timeout: 15_000,
    gracefulShutdown: { signal: 'SIGTERM', timeout: 3_000 },
  },
});
