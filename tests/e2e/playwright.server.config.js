// Browser tests of the real server, sorvaldinet (CTest passes its path in SORVALDINET_SERVER), with the same
// browser set-up as playwright.config.js. Each run gets a fresh program folder in the temp folder: the
// client and pictures copied from beside the executable and a Sorvaldinet.ini naming a free port, so the
// server creates a new SQLite database and its first administrator at start. The folder goes when the run
// ends.
const { defineConfig } = require('@playwright/test');
const path = require('path');
const freePort = require('./free_port.js');
const programFolder = require('./program_folder.js');
const base = require('./playwright.config.js');

const port = freePort('SORVALDINET_PORT');
const server = process.env.SORVALDINET_SERVER || path.resolve(__dirname, '../../build/debug/server/sorvaldinet');

const folder = programFolder('SORVALDINET_FOLDER', server, port);

module.exports = defineConfig({
  ...base,
  // The first administrator's first login, which asks for a new password, is done once before the tests.
  globalSetup : require.resolve('./first_login.js'),
  testMatch : 'main_form.spec.js',
  testIgnore : [],
  // The language is kept per client machine in the server's ini, and every test comes from the same one:
  // one test at a time.
  workers : 1,
  use : {...base.use, baseURL : `http://127.0.0.1:${port}` },
  webServer : {
    ...base.webServer,
    command : `"${server}" --folder "${folder}"`,
    url : `http://127.0.0.1:${port}/health`,
    // A debug build creating the database at its first start takes a moment longer than the demo servers.
    timeout : 60_000,
  },
});
