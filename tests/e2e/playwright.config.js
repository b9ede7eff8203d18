// Browser tests: Debian's Chromium (never a downloaded browser) against the web layer's demo server,
// which the test run starts and stops. CTest passes the server's path in WEB_DEMO_SERVER.
const { defineConfig } = require('@playwright/test');
const path = require('path');
const freePort = require('./free_port.js');

const port = freePort('WEB_DEMO_PORT');
const server =
  process.env.WEB_DEMO_SERVER || path.resolve(__dirname, '../../build/debug/platform/web/tests/web_demo_server');

module.exports = defineConfig({
  testDir : './tests',
  // These need servers of their own, each started by its own configuration: the core's dialogs
  // (playwright.core.config.js) and the real server (playwright.server, .wizard, .users, .masterdata and
  // .scaleout configs).
  testIgnore :
             [
               'core_dialogs.spec.js', 'main_form.spec.js', 'connection_wizard.spec.js', 'users_road.spec.js',
               'master_data.spec.js', 'eclaims.spec.js', 'invoices.spec.js', 'scale_out.spec.js', 'clinic_day.spec.js'
             ],
  // Browser files run side by side under CTest: each has a results folder of its own (a shared one is emptied
  // by one run while another writes its last-run record into it).
  outputDir : process.env.SORVALDI_E2E_RESULTS || './test-results',
  workers : 2,
  // The browser tests run beside the whole parallel test run (sanitizer builds of every server), so the
  // waits are generous; a wait that is met returns at once.
  timeout : 60_000,
  expect : { timeout : 15_000 },
  reporter : [['list']],
  use : {
    baseURL : `http://127.0.0.1:${port}`,
    browserName : 'chromium',
    headless : true,
    viewport : { width : 1280, height : 800 },
    launchOptions : {
      executablePath : '/usr/bin/chromium',
      args :
           [
             '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'
           ],
    },
  },
  webServer : {
    command : `${server} ${port}`,
    url : `http://127.0.0.1:${port}/health`,
    reuseExistingServer : false,
    timeout : 15_000,
    gracefulShutdown : { signal : 'SIGTERM', timeout : 3_000 },
  },
});
