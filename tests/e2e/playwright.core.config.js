// Browser tests of the core's shared dialogs: the same browser set-up as playwright.config.js, against the
// core's demo server (CTest passes its path in CORE_DEMO_SERVER) on a free port of its own.
const { defineConfig } = require('@playwright/test');
const path = require('path');
const freePort = require('./free_port.js');
const base = require('./playwright.config.js');

const port = freePort('CORE_DEMO_PORT');
const server = process.env.CORE_DEMO_SERVER || path.resolve(__dirname, '../../build/debug/core/tests/core_demo_server');

module.exports = defineConfig({
  ...base,
  testMatch : 'core_dialogs.spec.js',
  testIgnore : [],
  // The language is kept per client machine in the server's ini, and every test comes from the same one:
  // one test at a time.
  workers : 1,
  use : {...base.use, baseURL : `http://127.0.0.1:${port}` },
  webServer : {...base.webServer, command : `${server} ${port}`, url : `http://127.0.0.1:${port}/health` },
});
