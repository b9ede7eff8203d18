/*
 * Looks up accounts and groups on an LDAP server through libldap and checks passwords against it.
 * The searches run on one connection, which service() opens on first use and keeps in service_.
 * Authenticate finds the account's DN there, then binds as that DN on a second, short-lived
 * handle. Failures travel as DirectoryError; Authenticate turns them into Unavailable with the
 * text in lastError_, while the look-up and listing methods let them reach the caller.
 */
#include "platform/directory/directory_client.h"

#include <sys/time.h>  // before ldap.h: it uses struct timeval

#include <ldap.h>

#include <cstdlib>
#include <utility>

namespace directory {

// One LDAP handle, unbound when it goes. Outside the anonymous namespace because DirectoryClient::Connection,
// which has external linkage, holds one.
struct Handle {
  LDAP* ld = nullptr;
  Handle() = default;
  // Not copyable: two copies would unbind the same LDAP handle twice.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (ld) ldap_unbind_ext_s(ld, nullptr, nullptr);
  }
};

namespace {

// A search result, freed when it goes.
struct Message {
  LDAPMessage* msg = nullptr;
  Message() = default;
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  ~Message() {
    if (msg) ldap_msgfree(msg);
  }
};

// The text is libldap's wording for the result code, not a message sent by the server.
std::string Describe(int rc, const char* what) {
  return std::string(what) + ": " + ldap_err2string(rc);
}

void Open(Handle& h, const DirectorySettings& s) {
  // ldap_initialize does not connect yet, so an unreachable server shows up at the first bind or
  // search. The handle belongs to h from here on and is released with it.
  int rc = ldap_initialize(&h.ld, s.uri.c_str());
  if (rc != LDAP_SUCCESS) throw DirectoryError(Describe(rc, "directory address"));
  int version = LDAP_VERSION3;
  ldap_set_option(h.ld, LDAP_OPT_PROTOCOL_VERSION, &version);
  // Referrals are not followed, so answers come from the configured server alone.
  ldap_set_option(h.ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
  timeval tv{s.timeoutSeconds, 0};
  ldap_set_option(h.ld, LDAP_OPT_NETWORK_TIMEOUT, &tv);
  ldap_set_option(h.ld, LDAP_OPT_TIMEOUT, &tv);
}

// A simple bind; the result code as the server gave it.
int Bind(Handle& h, const std::string& dn, std::string_view password) {
  // An empty password must not get here: a DN without one makes an unauthenticated bind, which a
  // server may answer with success. Both callers check first. The length is passed because a
  // string_view need not end in a NUL.
  berval cred;
  cred.bv_val = const_cast<char*>(password.data());
  cred.bv_len = password.size();
  return ldap_sasl_bind_s(h.ld, dn.c_str(), LDAP_SASL_SIMPLE, &cred, nullptr, nullptr, nullptr);
}

// An unset attribute name, a missing attribute and one without values all give an empty string.
std::string FirstValue(LDAP* ld, LDAPMessage* entry, const std::string& attribute) {
  if (attribute.empty()) return {};
  berval** values = ldap_get_values_len(ld, entry, attribute.c_str());
  if (!values) return {};
  std::string v = values[0] ? std::string(values[0]->bv_val, values[0]->bv_len) : std::string();
  ldap_value_free_len(values);
  return v;
}

std::vector<std::string> AllValues(LDAP* ld, LDAPMessage* entry, const std::string& attribute) {
  std::vector<std::string> out;
  berval** values = ldap_get_values_len(ld, entry, attribute.c_str());
  if (!values) return out;
  for (berval** v = values; *v; ++v) out.emplace_back((*v)->bv_val, (*v)->bv_len);
  ldap_value_free_len(values);
  return out;
}

std::string EntryDn(LDAP* ld, LDAPMessage* entry) {
  // libldap allocates the DN, so it is copied and then given back with ldap_memfree.
  char* dn = ldap_get_dn(ld, entry);
  std::string out = dn ? dn : "";
  if (dn) ldap_memfree(dn);
  return out;
}

// "(&A B)" of two filters, either of which may be empty.
std::string And(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // Both parts must already carry their parentheses: "(a=1)" and "(b=2)" give "(&(a=1)(b=2))".
  return "(&" + a + b + ")";
}

}  // namespace

struct DirectoryClient::Connection {
  Handle handle;

  // Runs a search; a failure throws with the server's text.
  void Search(Message& out, const std::string& base, int scope, const std::string& filter,
              const std::vector<std::string>& attributes, int timeoutSeconds) {
    // The pointers borrow from attributes, which outlives this synchronous call. Empty names are
    // settings left unset and are skipped; if no name remains, the bare nullptr asks for all user
    // attributes.
    std::vector<char*> attrs;
    for (auto& a : attributes)
      if (!a.empty()) attrs.push_back(const_cast<char*>(a.c_str()));
    attrs.push_back(nullptr);
    timeval tv{timeoutSeconds, 0};
    int rc = ldap_search_ext_s(handle.ld, base.c_str(), scope, filter.c_str(), attrs.data(), 0, nullptr,
                               nullptr, &tv, LDAP_NO_LIMIT, &out.msg);
    // A base-scope read of an entry that is not there is an empty answer, not a fault.
    if (rc == LDAP_NO_SUCH_OBJECT) return;
    // When a size limit cuts the answer short, the entries that did arrive are kept, so a result
    // can be partial.
    if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED)
      throw DirectoryError(Describe(rc, "directory search"));
  }
};

DirectoryClient::DirectoryClient(DirectorySettings settings) : settings_(std::move(settings)) {}
// Defined here, where Connection is complete, because destroying service_ has to run its
// destructor and so the unbind.
DirectoryClient::~DirectoryClient() = default;

DirectoryClient::Connection& DirectoryClient::service() {
  if (service_) return *service_;
  if (!settings_.configured()) throw DirectoryError("No directory is configured.");
  auto c = std::make_unique<Connection>();
  Open(c->handle, settings_);
  // Without a service DN no bind is made and the searches run anonymously.
  if (!settings_.serviceDn.empty()) {
    // A DN with an empty password would be an unauthenticated bind: never ask for one.
    if (settings_.servicePassword.empty())
      throw DirectoryError("The directory service account has no password.");
    int rc = Bind(c->handle, settings_.serviceDn, settings_.servicePassword);
    if (rc != LDAP_SUCCESS) throw DirectoryError(Describe(rc, "directory service account"));
  }
  // Stored only after the open and any bind succeeded, so a throw above leaves service_ empty and
  // the next call starts afresh.
  service_ = std::move(c);
  return *service_;
}

// Escapes the characters that have a meaning in a filter: "ann*" becomes "ann\2a" and matches that
// literal text instead of acting as a wildcard.
std::string DirectoryClient::EscapeFilterValue(std::string_view value) {
  berval in;
  in.bv_val = const_cast<char*>(value.data());
  in.bv_len = value.size();
  berval out{0, nullptr};
  if (ldap_bv2escaped_filter_value(&in, &out) != 0 || !out.bv_val)
    throw DirectoryError("directory filter value");
  std::string s(out.bv_val, out.bv_len);
  ber_memfree(out.bv_val);
  return s;
}

// Lets the server judge the filter: a base-scope search on the entry itself returns it only if the
// filter holds. The attribute "1.1" asks for no attributes, as only the count matters. An empty
// filter gives false, so a flag without one reads as off.
bool DirectoryClient::EntryMatches(const std::string& dn, const std::string& filter) {
  if (filter.empty()) return false;
  Message m;
  service().Search(m, dn, LDAP_SCOPE_BASE, filter, {"1.1"}, settings_.timeoutSeconds);
  return m.msg && ldap_count_entries(service().handle.ld, m.msg) > 0;
}

// Needs a.dn filled in. Each configured flag costs one search and the groups one more: they are
// found by the member attribute naming this DN, which is escaped because a DN may itself hold
// filter characters.
void DirectoryClient::FillFlagsAndGroups(DirectoryAccount& a) {
  a.disabled = EntryMatches(a.dn, settings_.disabledFilter);
  a.lockedOut = EntryMatches(a.dn, settings_.lockedFilter);
  a.passwordExpired = EntryMatches(a.dn, settings_.passwordExpiredFilter);
  a.passwordNeverExpires = EntryMatches(a.dn, settings_.passwordNeverExpiresFilter);
  a.passwordCannotChange = EntryMatches(a.dn, settings_.passwordCannotChangeFilter);
  a.groups.clear();
  Message m;
  std::string filter =
      And(settings_.groupFilter, "(" + settings_.memberAttribute + "=" + EscapeFilterValue(a.dn) + ")");
  service().Search(m, settings_.baseDn, LDAP_SCOPE_SUBTREE, filter, {settings_.groupNameAttribute},
                   settings_.timeoutSeconds);
  LDAP* ld = service().handle.ld;
  for (LDAPMessage* e = m.msg ? ldap_first_entry(ld, m.msg) : nullptr; e; e = ldap_next_entry(ld, e))
    a.groups.push_back(FirstValue(ld, e, settings_.groupNameAttribute));
}

// Fills the DN and three text fields only; flags and groups are added by FindAccount. With subtree
// false, base is the entry itself, which is how GroupMembers reads one member.
std::vector<DirectoryAccount> DirectoryClient::SearchAccounts(const std::string& base, bool subtree,
                                                              const std::string& condition) {
  Message m;
  std::string filter = And(settings_.accountFilter, condition);
  service().Search(m, base, subtree ? LDAP_SCOPE_SUBTREE : LDAP_SCOPE_BASE,
                   filter.empty() ? "(objectClass=*)" : filter,
                   {settings_.accountAttribute, settings_.fullNameAttribute, settings_.descriptionAttribute},
                   settings_.timeoutSeconds);
  std::vector<DirectoryAccount> out;
  LDAP* ld = service().handle.ld;
  for (LDAPMessage* e = m.msg ? ldap_first_entry(ld, m.msg) : nullptr; e; e = ldap_next_entry(ld, e)) {
    DirectoryAccount a;
    a.dn = EntryDn(ld, e);
    a.name = FirstValue(ld, e, settings_.accountAttribute);
    a.fullName = FirstValue(ld, e, settings_.fullNameAttribute);
    a.description = FirstValue(ld, e, settings_.descriptionAttribute);
    if (!a.name.empty()) out.push_back(std::move(a));
  }
  return out;
}

std::optional<DirectoryAccount> DirectoryClient::FindAccount(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::vector<DirectoryAccount> found = SearchAccounts(
      settings_.baseDn, true, "(" + settings_.accountAttribute + "=" + EscapeFilterValue(name) + ")");
  // Two matches count as none, so an ambiguous name is never settled by picking one.
  if (found.size() != 1) return std::nullopt;
  FillFlagsAndGroups(found[0]);
  return std::move(found[0]);
}

// Refused means the name or password was turned down; Unavailable means no verdict was reached,
// and lastError_ holds the reason. An unconfigured directory also ends as Unavailable, through the
// error service() throws.
AuthResult DirectoryClient::Authenticate(std::string_view name, std::string_view password) {
  lastError_.clear();
  if (name.empty() || password.empty()) return AuthResult::Refused;
  try {
    std::optional<DirectoryAccount> account = FindAccount(name);
    if (!account || account->dn.empty()) return AuthResult::Refused;
    // The password is tried on a connection of its own, so the service connection keeps its identity.
    Handle h;
    Open(h, settings_);
    int rc = Bind(h, account->dn, password);
    if (rc == LDAP_SUCCESS) return AuthResult::Accepted;
    if (rc == LDAP_INVALID_CREDENTIALS || rc == LDAP_UNWILLING_TO_PERFORM || rc == LDAP_INAPPROPRIATE_AUTH)
      return AuthResult::Refused;
    // Other codes, such as a lost server, say nothing about the password. Only h failed here, so
    // service_ is kept.
    lastError_ = Describe(rc, "directory bind");
    return AuthResult::Unavailable;
  } catch (const DirectoryError& e) {
    lastError_ = e.what();
    service_.reset();  // a broken connection is not reused
    return AuthResult::Unavailable;
  }
}

std::vector<DirectoryAccount> DirectoryClient::ListAccounts() {
  return SearchAccounts(settings_.baseDn, true, "");
}

std::vector<DirectoryGroup> DirectoryClient::ListGroups() {
  Message m;
  service().Search(
      m, settings_.baseDn, LDAP_SCOPE_SUBTREE, settings_.groupFilter,
      {settings_.groupNameAttribute, settings_.descriptionAttribute, settings_.groupTypeAttribute},
      settings_.timeoutSeconds);
  std::vector<DirectoryGroup> out;
  LDAP* ld = service().handle.ld;
  for (LDAPMessage* e = m.msg ? ldap_first_entry(ld, m.msg) : nullptr; e; e = ldap_next_entry(ld, e)) {
    DirectoryGroup g;
    g.dn = EntryDn(ld, e);
    g.name = FirstValue(ld, e, settings_.groupNameAttribute);
    g.description = FirstValue(ld, e, settings_.descriptionAttribute);
    // A missing type reads as empty text, which atoi turns into 0.
    g.type = std::atoi(FirstValue(ld, e, settings_.groupTypeAttribute).c_str());
    out.push_back(std::move(g));
  }
  return out;
}

// Reads the member DNs from the group's own entry, then looks up each with a search of its own, so
// 50 members take 51 searches. Members that are gone, have no account name or do not match the
// account filter are left out.
std::vector<DirectoryAccount> DirectoryClient::GroupMembers(const std::string& groupDn) {
  Message m;
  service().Search(m, groupDn, LDAP_SCOPE_BASE,
                   settings_.groupFilter.empty() ? "(objectClass=*)" : settings_.groupFilter,
                   {settings_.memberAttribute}, settings_.timeoutSeconds);
  std::vector<DirectoryAccount> out;
  LDAP* ld = service().handle.ld;
  LDAPMessage* g = m.msg ? ldap_first_entry(ld, m.msg) : nullptr;
  if (!g) return out;
  for (const std::string& memberDn : AllValues(ld, g, settings_.memberAttribute)) {
    std::vector<DirectoryAccount> found = SearchAccounts(memberDn, false, "");
    if (!found.empty()) out.push_back(std::move(found[0]));
  }
  return out;
}

}  // namespace directory
