// A test that needs a throwaway service skips without it on a developer's own run; under ./test, which starts
// every service and sets SORVALDI_TEST_SERVICES_REQUIRED, it fails instead, so a lost cluster cannot pass
// unseen.
function needService(test, present, reason) {
  if (present) return;
  if (process.env.SORVALDI_TEST_SERVICES_REQUIRED) {
    throw new Error(`${reason} (the run requires its test services: SORVALDI_TEST_SERVICES_REQUIRED is set)`);
  }
  test.skip(true, reason);
}

module.exports = { needService };
