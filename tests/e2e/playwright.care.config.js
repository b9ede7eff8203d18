// Patient care on the real server, sorvaldinet: the same fresh program folder, port and browser set-up as
// playwright.server.config.js, with its own spec file.
const { defineConfig } = require('@playwright/test');
const server = require('./playwright.server.config.js');

module.exports = defineConfig({...server, testMatch : 'patient_care.spec.js' });
