// The reception desk as a receptionist meets it, on the real server: the same fresh program folder, port
// and browser set-up as playwright.server.config.js, at the 1366x768 screen the desk is sized for.
const { defineConfig } = require('@playwright/test');
const server = require('./playwright.server.config.js');

module.exports = defineConfig({
  ...server,
  testMatch : /desk(_keys)?\.spec\.js/,
  use : {...server.use, viewport : { width : 1366, height : 768 } },
});
