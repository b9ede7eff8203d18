// The cash box on the real server, on a fresh SQLite database: two cashiers in two browser sessions side
// by side, each holding only the cash box's rights. Huda takes the day's money into her box, hands most of
// it to Omar with a cash transfer, and both print the cash book of their own box; Omar works in Arabic.
// Every step is read back from the database as well as from the screen and the printed PDF. Screenshots
// go to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, admin, open, submitLogin, sql } = require('../main_page');

const shot = (page, name) => page.screenshot({ path: `artifacts/cash-box-${name}.png`, fullPage: true });
const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', { hasText: title }),
});

// Two cashiers in one group, with the first administrator's password and the cash box's rights only
// (secUsersList: 1 open, 2 add, 4 edit, 8 delete).
const { password } = admin;
const seed = `
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass) VALUES (80, 0, 'Cashiers', NULL);
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass)
    SELECT 81, 80, 'Huda', User_pass FROM secUsers WHERE User_name = 'Admin';
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass)
    SELECT 82, 80, 'Omar', User_pass FROM secUsers WHERE User_name = 'Admin';
  INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES
    (81, 1, 'Cash_Book', 1), (81, 2, 'Cash_Deposit', 15), (81, 3, 'Cash_Transfer', 1),
    (81, 4, 'New_Cash_Transfer', 1), (81, 5, 'Rep_407', 1), (81, 6, 'Rep_456', 1),
    (82, 1, 'Cash_Book', 1), (82, 2, 'Rep_407', 1);`;

async function logIn(page, name, lang) {
  const errors = await open(page, lang);
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, name, password)).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
  return errors;
}

// A tile of the main form's Financials section, which closes after each choice.
async function financials(page, tile) {
  await byName(page, 'btn_Financials').click();
  await byName(page, tile).click();
}

// The PDF the viewer shows, its text without blanks and direction marks (pdftotext breaks Arabic words
// apart); the viewer is closed after.
async function printed(page, title, name) {
  const viewer = windowTitled(page, title);
  await expect(viewer).toHaveCount(1);
  const src = await viewer.locator('iframe').getAttribute('src');
  const response = await page.request.get(src);
  expect(response.ok()).toBeTruthy();
  fs.writeFileSync(`artifacts/cash-box-${name}.pdf`, await response.body());
  execFileSync('pdftoppm', [
    '-png', '-r', '70', '-f', '1', '-l', '1', '-singlefile', `artifacts/cash-box-${name}.pdf`,
    `artifacts/cash-box-${name}-pdf`
  ]);
  const text = execFileSync('pdftotext', ['-layout', `artifacts/cash-box-${name}.pdf`, '-']).toString();
  await viewer.locator('button', { hasText: '×' }).first().click();
  await expect(viewer).toHaveCount(0);
  return text.replace(/[\s\u200e\u200f\u202a-\u202e]/g, '');
}

test(
  'two cashiers: a day of receipts, a transfer from one box to the other, the cash book of each',
  async ({ browser }) => {
    test.setTimeout(240_000);
    fs.mkdirSync('artifacts', { recursive: true });
    sql(seed);
    const sessions = [];
    for (let i = 0; i < 2; ++i) {
      const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
      sessions.push(await context.newPage());
    }
    const [huda, omar] = sessions;
    const today = sql("SELECT strftime('%Y%m%d', 'now', 'localtime')");

    // Huda's day: two deposits into her box, each printed as it is saved.
    const hudaErrors = await logIn(huda, 'Huda', 'en');
    for (const amount of ['300', '450']) {
      await financials(huda, 'btn_Cashdeposit');
      const deposit = windowTitled(huda, 'Cash deposit');
      await byName(deposit, 'xAmount').fill(amount);
      await byName(deposit, 'btn_Save_db').click();
      await expect(deposit).toHaveCount(0);
      expect(await printed(huda, 'Report', `deposit-${amount}`)).toContain(`${amount}.00`);
    }
    expect(sql('SELECT Sum(Credits), Count(*) FROM Vouchers WHERE Trans_type = 3 AND User_id = 81')).toBe('750|2');

    // Huda hands 600 to Omar: a transfer from her box to his.
    await financials(huda, 'btnTransferVoucher');
    const transfers = windowTitled(huda, 'Transfer Vouchers');
    await byName(transfers, 'btnNew').click();
    const entry = windowTitled(huda, 'New Cash Transfer');
    await byName(entry, 'From_User_id').selectOption({ label: '81: Huda' });
    await byName(entry, 'To_User_id').selectOption({ label: '82: Omar' });
    await expect(byName(entry, 'CurCashAmounTfrxom')).toHaveText('750');
    await byName(entry, 'xAmount').fill('800');
    await byName(entry, 'btn_Save_db').click();
    const refusal = huda.locator('.box-text');
    await expect(refusal).toHaveText('This procedure can not be completed. cash ledger will be less than zero');
    await huda.locator('.box-buttons button').first().click();
    await byName(entry, 'xAmount').fill('600');
    await byName(entry, 'btn_Save_db').click();
    await expect(entry).toHaveCount(0);
    const transferRow = byName(transfers, 'G').locator('tbody tr', { hasText: 'Omar' });
    await expect(transferRow).toContainText('600');
    expect(sql('SELECT Transfer_id, User_ID_From, User_ID_To, Amount, Deleted FROM CashTransfer'))
      .toBe('1|81|82|600|0');
    expect(
      sql(
        'SELECT Trans_type, User_id, Debits, Credits, Is_Transfer FROM Vouchers WHERE Is_Transfer = 1 ORDER BY Trans_type'))
      .toBe('3|82|0|600|1\n4|81|600|0|1');
    await shot(huda, 'transfer');
    await byName(transfers, 'btnClose').click();

    // Huda's cash book: 750 in, 600 out, 150 left; printed.
    await financials(huda, 'btnCashBook');
    const hudaBook = windowTitled(huda, 'Cash book');
    await expect(byName(hudaBook, 'SelectedUser')).toHaveText('Huda');
    await expect(byName(hudaBook, 'CashSumCredits')).toHaveText('750');
    await expect(byName(hudaBook, 'CashSumDebits')).toHaveText('600');
    await expect(byName(hudaBook, 'CurrCash')).toHaveText('150');
    await expect(byName(hudaBook, 'G').locator('tbody tr')).toHaveCount(3);
    await shot(huda, 'huda-cash-book');
    await byName(hudaBook, 'btnPrint').click();
    const hudaDay = await printed(huda, 'Report', 'huda-day');
    expect(hudaDay).toContain('CashBook');
    expect(hudaDay).toContain('User:Huda');
    expect(hudaDay).toContain('Cash0.00750.00600.00150.00');

    // Omar, in Arabic, finds the 600 in his own box.
    const omarErrors = await logIn(omar, 'Omar', 'ar');
    await financials(omar, 'btnCashBook');
    const omarBook = windowTitled(omar, 'يومية الصندوق');
    await expect(byName(omarBook, 'CurrCash')).toHaveText('600');
    await expect(byName(omarBook, 'G').locator('tbody tr')).toHaveCount(1);
    await expect(byName(omarBook, 'G').locator('tbody tr')).toContainText('إيداع');
    await shot(omar, 'omar-cash-book');
    await byName(omarBook, 'btnPrint').click();
    const omarDay = await printed(omar, 'تقرير', 'omar-day');
    expect(omarDay).toContain('يوميةالصندوق');
    expect(omarDay).toContain('600.00');

    expect(sql(`SELECT Count(*) FROM Vouchers WHERE Trans_date = ${today} AND Deleted = 0`)).toBe('4');
    expect(hudaErrors).toEqual([]);
    expect(omarErrors).toEqual([]);
  });
