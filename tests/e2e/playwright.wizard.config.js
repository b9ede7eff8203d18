// Browser tests of the connection wizard on the real server, sorvaldinet (CTest passes its path in
// SORVALDINET_SERVER), with the same browser set-up as playwright.config.js. The run's own program folder
// names a connection that has no definition yet, so the server starts without a database and the first page
// a browser on this machine opens is the wizard.
const { defineConfig } = require('@playwright/test');
const path = require('path');
const freePort = require('./free_port.js');
const programFolder = require('./program_folder.js');
const base = require('./playwright.config.js');

const port = freePort('SORVALDINET_WIZARD_PORT');
const server = process.env.SORVALDINET_SERVER || path.resolve(__dirname, '../../build/debug/server/sorvaldinet');

const folder = programFolder('SORVALDINET_WIZARD_FOLDER', server, port, '[Connection]\nDataSource=NotDefinedYet\n');

module.exports = defineConfig({
  ...base,
  testMatch : 'connection_wizard.spec.js',
  testIgnore : [],
  // One program folder and one saved connection for the whole run: one test at a time.
  workers : 1,
  // Creating a database (a PostgreSQL one with its routines) in a debug build takes a while.
  timeout : 120_000,
  use : {...base.use, baseURL : `http://127.0.0.1:${port}` },
  webServer : {
    ...base.webServer,
    command : `"${server}" --folder "${folder}"`,
    url : `http://127.0.0.1:${port}/health`,
    timeout : 60_000,
  },
});
