// The connection wizard on the real server. The server starts with a saved connection name that has no
// definition, so a browser on the server machine meets the wizard on its first page. The wizard makes a new
// SQLite database (in English), then on later visits a new PostgreSQL database on the test cluster and a
// database uploaded from the browser (in Arabic). After each, the session starts again on the new database,
// the firm's name is written into that database's settings, and the main page of a new session shows it,
// before and after the administrator's login. Each wizard page is photographed in both languages into
// artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { needService } = require('../required_services');
const { sqliteOn } = require('../main_page');

const folder = process.env.SORVALDINET_WIZARD_FOLDER;
const pgString = process.env.SORVALDI_TEST_PG || '';
// Every database the wizard makes starts with "Admin" and the initial password, which asks for a new one
// at the first login.
const admin = {
  name: 'Admin',
  initialPassword: 'qorvx',
  password: 'Wizard e2e 5519'
};

const byName = (scope, name) => scope.locator(`[data-name="${name}"]`);
const wizard = (page) => page.locator('.window-layer.modal [data-name="TSelectNewConnectionForm"]');
const messageBox = (page) => page.locator('.box');
const shot = (page, name) => page.screenshot({ path: `artifacts/connection-wizard-${name}.png`, fullPage: true });

// The keywords of a libpq connection string: key=value, a value optionally in single quotes with \' and \\.
function libpqKeywords(text) {
  const result = {};
  const re = /(\w+)\s*=\s*(?:'((?:[^'\\]|\\.)*)'|(\S+))/g;
  for (let m; (m = re.exec(text));) result[m[1]] = m[2] !== undefined ? m[2].replace(/\\(.)/g, '$1') : m[3];
  return result;
}

// A name no earlier run has used, so that the wizard never meets a database it must refuse.
const uniqueName = (prefix) => `${prefix}_${crypto.randomBytes(4).toString('hex')}`;

// The saved connection name set back to one without a definition: the next session meets the wizard again.
function forgetConnection() {
  const ini = path.join(folder, 'Sorvaldinet.ini');
  fs.writeFileSync(ini, fs.readFileSync(ini, 'utf8').replace(/^DataSource=.*$/m, 'DataSource=NotDefinedYet'));
}

function findFile(dir, name) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) {
      const found = findFile(full, name);
      if (found) return found;
    } else if (entry.name === name) {
      return full;
    }
  }
  return null;
}

// The firm's name of the settings (item 100 of the common settings), written straight into the database.
const firmNameSql = (name) => 'DELETE FROM Settings WHERE Setting_id = 100 AND User_ID = 0 AND Dept_ID = 0; ' +
  "INSERT INTO Settings (Setting_id, User_ID, Dept_ID, Setting_name, Setting_value) " +
  `VALUES (100, 0, 0, 'SetupData.FirmInfo.FirmName', '${name.replace(/'/g, "''")}');`;

function psql(database, sql) {
  const k = libpqKeywords(pgString);
  const conn = {...k, dbname: database };
  const connString =
    Object.entries(conn).map(([key, v]) => `${key}='${String(v).replace(/[\\']/g, '\\$&')}'`).join(' ');
  return execFileSync('psql', ['-X', '-v', 'ON_ERROR_STOP=1', '-qAt', '-d', connString, '-c', sql]).toString();
}

async function expectMessage(page, text) {
  const box = messageBox(page);
  await expect(box).toBeVisible();
  await expect(box.locator('.box-text')).toHaveText(text);
}

async function openWizard(page) {
  await page.goto('/');
  await expect(page.locator('body.ready')).toBeVisible();
  const w = wizard(page);
  await expect(w).toBeVisible();
  await expect(byName(w, 'tsEngine')).toBeVisible();
  return w;
}

// Engine page to server page to PostgreSQL database page, the server being the test cluster.
async function toPostgresPage(page, w, lang) {
  const k = libpqKeywords(pgString);
  await byName(w, 'rgEngine').locator('input[value="0"]').check();
  await expect(byName(w, 'rgEngine').locator('input[value="0"]')).toBeChecked();
  await byName(w, 'btnNext').click();
  await expect(byName(w, 'tsServer')).toBeVisible();
  await byName(w, 'edtServerName').fill(`${k.host || 'localhost'}:${k.port || 5432}`);
  await byName(w, 'rgAuthentication').locator('input[value="1"]').check();
  await byName(w, 'edtUserName').fill(k.user || 'postgres');
  await byName(w, 'edtPassword').fill(k.password || '');
  await shot(page, `server-${lang}`);
  await byName(w, 'btnNext').click();
  await expect(byName(w, 'tsSQLDB')).toBeVisible();
  await expect(byName(w, 'btnFinish')).toBeVisible();
  await expect(byName(w, 'btnNext')).toBeHidden();
}

async function toSqlitePage(page, w) {
  await byName(w, 'rgEngine').locator('input[value="1"]').check();
  await expect(byName(w, 'rgEngine').locator('input[value="1"]')).toBeChecked();
  await byName(w, 'btnNext').click();
  await expect(byName(w, 'tsSQLite')).toBeVisible();
  await expect(byName(w, 'btnFinish')).toBeVisible();
}

// Prev from the page shown, one page at a time, back to the engine page.
async function backToEngine(w, ...pages) {
  for (const page of [...pages, 'tsEngine']) {
    if (page !== pages[0]) await byName(w, 'btnPrev').click();
    await expect(byName(w, page)).toBeVisible();
  }
  await expect(byName(w, 'btnPrev')).toBeDisabled();
  await expect(byName(w, 'btnNext')).toBeVisible();
  await expect(byName(w, 'btnFinish')).toBeHidden();
}

// Finish pressed: the wizard tells that the database is ready; its OK restarts the session, which now
// reaches the new database: the main page comes back without the wizard.
async function finishAndRestart(page, w, ready, lang) {
  await byName(w, 'btnFinish').click();
  await expectMessage(page, ready);
  await shot(page, `ready-${lang}`);
  await messageBox(page).locator('.box-buttons button').first().click();
  // The new session connects to the new database first (and checks its schema): on a loaded machine that
  // takes longer than a click's answer.
  await expect(page.locator('body.ready')).toBeVisible({ timeout: 60_000 });
  await expect(byName(page, 'btnLogin')).toBeVisible({ timeout: 60_000 });
  await expect(wizard(page)).toHaveCount(0);
}

// With the firm's name written into the new database, a new session of this browser connects to it and
// the main page shows the name in its header and its footer, before and after the login of the database's
// first administrator. A database the wizard made starts with the initial password: its first login asks
// for a new password before the main page goes on; an uploaded one keeps the password it was given.
async function expectFirmName(page, firm, { firstLogin = true } = {}) {
  await page.context().clearCookies();
  // The server may still be answering the previous session's last request as it ends: load the page again
  // until it comes.
  await expect(async () => {
    await page.reload();
    await expect(page.locator('body.ready')).toBeVisible({ timeout: 5_000 });
  }).toPass({ timeout: 30_000 });
  await expect(wizard(page)).toHaveCount(0);
  await expect(byName(page, 'xFirmName')).toHaveText(firm);
  await expect(byName(page, 'xFirmName2')).toContainText(firm);
  await byName(page, 'btnLogin').click();
  const login = page.locator('.window-layer.modal .window').last();
  await byName(login, 'XUserName').fill(admin.name);
  await byName(login, 'XPassword').fill(firstLogin ? admin.initialPassword : admin.password);
  await byName(login, 'btnOk').click();
  if (firstLogin) {
    const rtl = (await page.locator('html').getAttribute('dir')) === 'rtl';
    const asked = page.locator('.window-layer.modal [data-name="TNewPasswordForm"]');
    await expect(asked.locator('.window-title')).toHaveText(rtl ? 'كلمة مرور جديدة' : 'New password');
    // Nothing of the main page opens before the new password is set.
    await expect(byName(page, 'PF1')).toBeHidden();
    await shot(page, `new-password-${rtl ? 'ar' : 'en'}`);
    // The initial password itself is refused as the new one.
    await byName(asked, 'xNewPass').fill(admin.initialPassword);
    await byName(asked, 'xConfirm').fill(admin.initialPassword);
    await byName(asked, 'btnSave').click();
    await expectMessage(
      page,
      rtl ? 'اختر كلمة مرور غير كلمة مرور المدير الأولية.' :
            'Choose a password other than the initial administrator password.');
    await messageBox(page).locator('.box-buttons button').first().click();
    await byName(asked, 'xNewPass').fill(admin.password);
    await byName(asked, 'xConfirm').fill(admin.password);
    await byName(asked, 'btnSave').click();
    await expect(asked).toHaveCount(0);
  }
  await expect(byName(page, 'PF1')).toBeVisible();
  await expect(byName(page, 'xLogedin')).toContainText(admin.name);
  await expect(byName(page, 'xFirmName')).toHaveText(firm);
}

test.describe.configure({ mode: 'serial' });

// The SQLite database the first test makes, uploaded again by the last one.
let liteFile = null;

test('in English: the wizard makes a new SQLite database and the session starts again on it', async ({ page }) => {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const w = await openWizard(page);
  await expect(page.locator('html')).toHaveAttribute('dir', 'ltr');
  await expect(w.locator('.window-title')).toHaveText('New Connection');
  await shot(page, 'engine-en');
  if (pgString) {
    await toPostgresPage(page, w, 'en');
    await shot(page, 'postgres-database-en');
    await backToEngine(w, 'tsSQLDB', 'tsServer');
  }
  await toSqlitePage(page, w);
  await shot(page, 'sqlite-en');

  // Finish refuses a blank description and a bad name, and stays on its page.
  await byName(w, 'btnFinish').click();
  await expectMessage(page, 'Please Fill The Database Description.');
  await messageBox(page).locator('.box-buttons button').first().click();
  await byName(w, 'edtDescription').fill('Wizard test database');
  await byName(w, 'btnFinish').click();
  await expectMessage(page, 'Please Fill The Database Name.');
  await messageBox(page).locator('.box-buttons button').first().click();
  await expect(byName(w, 'tsSQLite')).toBeVisible();

  const name = uniqueName('WizardLite');
  await byName(w, 'edtNewName').fill(name);
  await finishAndRestart(page, w, 'The database is ready. The program starts again to use it.', 'en');

  const file = findFile(folder, `${name}.db`);
  expect(file, `the new database file ${name}.db in the program folder`).toBeTruthy();
  liteFile = file;
  const firm = 'Wizard Lite Clinic';
  sqliteOn(file, firmNameSql(firm));
  await expectFirmName(page, firm);
  expect(errors).toEqual([]);

  // The next session of this machine is in Arabic (asked first: the administrator is logged in).
  await byName(page, 'UniSpeedButton1').click();
  await messageBox(page).locator('.box-buttons button[data-result="6"]').click();
  await expect(page.locator('html')).toHaveAttribute('dir', 'rtl');
});

test('in Arabic: the wizard makes a new PostgreSQL database on the test cluster', async ({ page }) => {
  needService(test, pgString, 'SORVALDI_TEST_PG is not set: no PostgreSQL cluster to create the database on');
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  forgetConnection();
  const w = await openWizard(page);
  await expect(page.locator('html')).toHaveAttribute('dir', 'rtl');
  await expect(w.locator('.window-title')).toHaveText('اتصال جديد');
  await shot(page, 'engine-ar');
  await toSqlitePage(page, w);
  await shot(page, 'sqlite-ar');
  await backToEngine(w, 'tsSQLite');
  await toPostgresPage(page, w, 'ar');
  await shot(page, 'postgres-database-ar');

  const name = uniqueName('wizard_pg');
  await byName(w, 'edtSQLDescription').fill('قاعدة اختبار المعالج');
  await byName(w, 'edtSQLNewName').fill(name);
  try {
    await finishAndRestart(page, w, 'قاعدة البيانات جاهزة. سيعاد تشغيل البرنامج لاستخدامها.', 'ar');
    // Arabic words only: an Arabic session shows the Arabic words of a name kept in both languages.
    const firm = 'عيادة اختبار المعالج';
    psql(name, firmNameSql(firm));
    await expectFirmName(page, firm);
  } finally {
    await page.close();
    psql('postgres', `DROP DATABASE IF EXISTS "${name}" WITH (FORCE)`);
  }
  expect(errors).toEqual([]);
});

test('in Arabic: the wizard takes an uploaded SQLite database, refusing a file that is none', async ({ page }) => {
  test.skip(!liteFile, 'the SQLite database of the first test was not made');
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  forgetConnection();
  const w = await openWizard(page);
  await toSqlitePage(page, w);
  await byName(w, 'rgSQLiteChoice').locator('input[value="1"]').check();
  await expect(byName(w, 'upExisting').locator('button')).toBeEnabled();
  await expect(byName(w, 'edtNewName')).toBeDisabled();

  const chooser = byName(w, 'upExisting').locator('input[type=file]');
  // A picture with a database's name is refused by its content and leaves the field empty.
  const png = Buffer.from(
    '89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da6360000002000154a24f5d0000000049454e44ae426082',
    'hex');
  await chooser.setInputFiles({ name: 'clinic.db', mimeType: 'application/octet-stream', buffer: png });
  await expectMessage(page, 'الملف ليس قاعدة بيانات إس كيو لايت.');
  await messageBox(page).locator('.box-buttons button').first().click();
  await expect(byName(w, 'edtExistingFile')).toHaveValue('');

  // The clinic's database of the first test, sent from the browser, is checked and taken. The server still
  // has that database open, so the copy is made by SQLite itself, whole.
  const copy = path.join(folder, 'upload-source.db');
  fs.rmSync(copy, { force: true });
  sqliteOn(liteFile, `VACUUM INTO '${copy.replace(/'/g, "''")}'`);
  await chooser.setInputFiles(
    { name: 'old clinic.db', mimeType: 'application/octet-stream', buffer: fs.readFileSync(copy) });
  await expect(byName(w, 'edtExistingFile')).toHaveValue('old clinic.db');
  await byName(w, 'edtDescription').fill('العيادة القديمة');
  await shot(page, 'sqlite-upload-ar');
  await finishAndRestart(page, w, 'قاعدة البيانات جاهزة. سيعاد تشغيل البرنامج لاستخدامها.', 'upload-ar');
  // The session now works on the uploaded copy, stored under a name the server chose.
  const ini = fs.readFileSync(path.join(folder, 'Sorvaldinet.ini'), 'utf8');
  expect(ini).toMatch(/^DataSource=Org___\w+$/m);
  await expectFirmName(page, 'Wizard Lite Clinic', { firstLogin: false });
  expect(errors).toEqual([]);
});
