// Two server processes on one PostgreSQL database behind nginx (playwright.scaleout.config.js), as a larger
// clinic runs them: two browsers on the proxy's one address, each kept on a process of its own by the route
// cookie. The daily mail, due for both at login, is run by one of them only; then both browsers bill the
// same patient at the same moment, each a cash invoice collected with a receipt, and the books (the
// patient's ledger, the cash ledger, the balance copies and the paid amounts) equal their rebuild from the
// invoices and vouchers.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { byName, admin, open, submitLogin } = require('../main_page');
const { windowTitled, openSaraInvoice } = require('../cash_invoice');
const { needService } = require('../required_services');

const database = process.env.SCALE_OUT_DATABASE;
// The process of each route, as the program folders name them.
const processOf = {
  a: `127.0.0.1:${process.env.SCALE_OUT_PORT_A}`,
  b: `127.0.0.1:${process.env.SCALE_OUT_PORT_B}`
};
const server = process.env.SORVALDINET_SERVER || path.resolve(__dirname, '../../../build/debug/server/sorvaldinet');
const tool = process.env.CLUSTER_CLINIC || path.resolve(path.dirname(server), '../tests/cluster_clinic');

// The cluster's connection string names its maintenance database; libpq takes the last dbname given.
const psql = (statements) => execFileSync(
                               'psql',
                               [
                                 '-X', '-v', 'ON_ERROR_STOP=1', '-qAt', '-d',
                                 `${process.env.SORVALDI_TEST_PG} dbname=${database}`, '-c', statements
                               ])
                               .toString()
                               .trim();

const mailSender = (page) => windowTitled(page, '(Mail - SMS) Sender');

// A cash invoice of one X-ray for Sara from the front desk, saved and collected with a receipt voucher.
async function billSara(page) {
  const invoice = await openSaraInvoice(page);
  const grid = byName(invoice, 'G');
  await grid.locator('.grid-scroll').focus();
  await page.keyboard.press('F2');
  await page.keyboard.type('8201');
  await page.keyboard.press('Enter');
  await expect(grid.locator('tbody tr').last()).toContainText('Chest X-ray');
  await byName(invoice, 'btnSaveBill').click();
  await expect(byName(invoice, 'lblDue')).toHaveText('75.00');
  await byName(invoice, 'btnCollect').click();
  const voucher = windowTitled(page, 'Collecting voucher');
  await expect(byName(voucher, 'xAmount')).toHaveValue('75');
  await byName(voucher, 'btn_Save_db').click();
  await expect(byName(voucher, 'xTrans_id')).not.toHaveValue('0');
}

test(
  'two servers on one database: the daily mail runs once, and the same patient billed on both keeps the books whole',
  async ({ browser }) => {
    needService(test, database, 'SORVALDI_TEST_PG is not set: no PostgreSQL cluster for the two servers to share');
    // The run's first login (first_login.js) had a main form too, which may have claimed the day's mail in the
    // moment before its browser closed: the day starts again unclaimed for the two browsers of this test.
    psql("UPDATE Settings SET Setting_value = '0' WHERE Setting_id = 251 AND User_ID = 0 AND Dept_ID = 0");
    // Two browsers, both on nginx's address.
    const pages = [];
    for (let i = 0; i < 2; ++i) {
      const context = await browser.newContext({ baseURL: `http://127.0.0.1:${process.env.SCALE_OUT_PROXY_PORT}` });
      pages.push(await context.newPage());
    }
    const errors = [];
    for (const page of pages) {
      errors.push(await open(page, 'en'));
      await byName(page, 'btnLogin').click();
      await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);
    }
    // The first page of each went to either process; that process named itself in the route cookie.
    const routes = [];
    for (const page of pages) {
      routes.push((await page.context().cookies()).find((cookie) => cookie.name === 'route')?.value);
    }
    expect(routes.slice().sort()).toEqual(['a', 'b']);

    // Each main form asks for the day's mail every second; the one that claims the day opens the sender. A loaded
    // machine may take a while over a tick: wait long enough that "never" is not mistaken for "late".
    await expect
      .poll(async () => (await mailSender(pages[0]).count()) + (await mailSender(pages[1]).count()), {
        timeout: 60_000,
      })
      .toBe(1);
    expect(psql('SELECT Setting_value FROM Settings WHERE Setting_id = 251 AND User_ID = 0 AND Dept_ID = 0'))
      .toBe(new Date().toISOString().slice(0, 10).replace(/-/g, ''));
    for (const page of pages) {
      if (await mailSender(page).count()) await mailSender(page).locator('.window-close').click();
      await expect(mailSender(page)).toHaveCount(0);
    }

    await Promise.all(pages.map(billSara));
    // Both main forms went on asking while they billed: neither ran the mail again.
    for (const page of pages) await expect(mailSender(page)).toHaveCount(0);
    expect(psql("SELECT Count(*), Sum(Total_Cost)::integer FROM Bills_a WHERE Cust_id = 8101")).toBe('2|150');
    expect(psql("SELECT Count(*), Sum(Credits)::integer FROM Vouchers WHERE Cust_id = 8101")).toBe('2|150');
    execFileSync(tool, ['books', database], { stdio: 'inherit' });
    expect(errors).toEqual([[], []]);

    // nginx sent every request that carried a route to that route's process, and only there.
    const log = fs.readFileSync(path.join(process.env.SCALE_OUT_PROXY_FOLDER, 'access.log'), 'utf8');
    const routed = log.trim().split('\n').map((line) => line.split(' ')).filter(([route]) => route !== '-');
    expect(routed.length).toBeGreaterThan(20);
    expect(routed.filter(([route, upstream]) => processOf[route] !== upstream)).toEqual([]);
  });
