// Browser tests of the core's shared dialogs: the same browser set-up as playwright.config.js, against the
// core's demo server (CTest passes its path in CORE_DEMO_SERVER) on a free port of its own.
const { defineConfig } = require('@playwright/test');
const path = require('path');
const { execFileSync } = require('child_process');
const base = require('./playwright.config.js');

function freePort() {
  const probe = "const s=require('net').createServer().listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})";
  return Number(execFileSync(process.execPath, ['-e', probe]).toString().trim());
}
if (!process.env.CORE_DEMO_PORT) process.env.CORE_DEMO_PORT = String(freePort());
const port = Number(process.env.CORE_DEMO_PORT);
const server = process.env.CORE_DEMO_SERVER || path.resolve(__dirname, '../../build/debug/core/tests/core_demo_server');

module.exports = defineConfig({
  ...base,
  testMatch: 'core_dialogs.spec.js',
  // The language is kept per client machine in the server's ini, and every test comes from the same one:
  // one test at a time.
  workers: 1,
  use: { ...base.use, baseURL: `http://127.0.0.1:${port}` },
  webServer: { ...base.webServer, command: `${server} ${port}`, url: `http://127.0.0.1:${port}/health` },
});
