// Run once before the tests of a real server (a configuration's globalSetup, after its servers are up): the
// first administrator logs in with the documented first password and, as that login asks, sets the one the
// tests use (admin.password of main_page.js). Each run's database is new, so this is always its first login.
const { chromium, expect } = require('@playwright/test');
const { byName, admin, open, submitLogin, setNewPassword } = require('./main_page');

module.exports = async function firstLogin(config) {
  const use = config.projects[0].use;
  const browser = await chromium.launch(use.launchOptions);
  try {
    const page = await browser.newPage({ baseURL: use.baseURL });
    await open(page, 'en');
    await byName(page, 'btnLogin').click();
    const login = await submitLogin(page, admin.name, admin.initialPassword);
    await setNewPassword(page, admin.password);
    await expect(login).toHaveCount(0);
    await expect(byName(page, 'PF1')).toBeVisible();
  } finally { await browser.close(); }
};
