// What the browser tests of the real server share: finding controls, the page before login in a language,
// and the login form.
const { expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const byName = (scope, name) => scope.locator(`[data-name="${name}"]`);
const dialog = (page) => page.locator('.window-layer.modal .window').last();
const messageBox = (page) => page.locator('.box');

// The first administrator of a fresh database. Its documented first password asks for a new one at the first
// login; the runs of the real server go through that once before their tests (first_login.js) and log in
// with the new one.
const admin = {
  name: 'Admin',
  initialPassword: 'qorvx',
  password: 'Clinic e2e 7431'
};

// Opens the page before login in the language asked for. The language is kept per client machine, so the
// page is switched when the previous test left the other one. Gives the page's script errors as they come.
async function open(page, lang) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto('/');
  await expect(page.locator('body.ready')).toBeVisible();
  await expect(byName(page, 'btnLogin')).toBeVisible();
  const dir = lang === 'ar' ? 'rtl' : 'ltr';
  if ((await page.locator('html').getAttribute('dir')) !== dir) {
    await byName(page, 'UniSpeedButton1').click();
    await expect(page.locator('html')).toHaveAttribute('dir', dir);
    await expect(byName(page, 'btnLogin')).toBeVisible();
  }
  return errors;
}

// Types a name and password into the open login form and presses Ok.
async function submitLogin(page, name, password) {
  const form = dialog(page);
  // A message box in the form's place (no login registered by the server) fails here, quickly.
  await expect(byName(form, 'XUserName'), 'the login form opens').toBeVisible();
  await byName(form, 'XUserName').fill(name);
  await byName(form, 'XPassword').fill(password);
  await byName(form, 'btnOk').click();
  return form;
}

// After a login with the initial password: the new password, typed twice, saved; the login then goes on.
async function setNewPassword(page, password) {
  const form = page.locator('.window-layer.modal [data-name="TNewPasswordForm"]');
  await expect(byName(form, 'xNewPass'), 'the login asks for a new password').toBeVisible();
  await byName(form, 'xNewPass').fill(password);
  await byName(form, 'xConfirm').fill(password);
  await byName(form, 'btnSave').click();
  await expect(form).toHaveCount(0);
  return form;
}

// The server's SQLite database: the one .db file of its program folder.
function databaseFile() {
  const find = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        const found = find(full);
        if (found) return found;
      } else if (entry.name.endsWith('.db')) {
        return full;
      }
    }
    return null;
  };
  return find(process.env.SORVALDINET_FOLDER);
}

// Runs statements on a SQLite file; the output of the last one, trimmed. The server may be writing at the same
// moment: wait for its lock instead of failing at once.
const sqliteOn = (file, statements) =>
  execFileSync('sqlite3', ['-cmd', '.timeout 10000', file, statements]).toString().trim();
// The same on the server's database.
const sql = (statements) => sqliteOn(databaseFile(), statements);

module.exports = {
  byName,
  dialog,
  messageBox,
  admin,
  open,
  submitLogin,
  setNewPassword,
  sql,
  sqliteOn
};
