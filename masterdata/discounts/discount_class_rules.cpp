/*
 * Keeps the rows of Classes_cost in step with the services in Proc_b and writes patient discounts
 * into them. Each statement covers a whole set of rows, and its success or failure is passed
 * straight back to the caller. Percents typed by the user go through ReadDiscountText, which
 * trims, parses and clamps them before ApplyClassDiscount writes them.
 */
#include "masterdata/discounts/discount_class_rules.h"

#include <string>

#include "core/shared_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/variant.h"

namespace masterdata {
namespace {

constexpr db::Currency kNoDiscount = db::Currency::FromUnits(0);
constexpr db::Currency kWholePrice = db::Currency::FromUnits(100);

// The result is a view into text, so it must not outlive it; text made only of blanks gives an
// empty view.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

// ClassId is bound twice: as the new rows' value and in the test for existing rows. That test
// makes a second run insert nothing.
bool AddMissingClassDiscounts(lib::Tx11AdoConnection& Conn, int ClassId) {
  return Conn.Exec(
      "Insert Into Classes_cost (Class_id, Proc_id, Group_id, Pat_Disc, Co_disc) Select ?, Proc_id, "
      "Group_id, 0, 0 "
      "From Proc_b Where Not(Exists (Select * From Classes_cost Where (Class_id = ?) And "
      "(Classes_cost.Proc_id=Proc_b.Proc_id)))",
      db::Row{ClassId, ClassId});
}

bool RemoveDiscountsOfDeletedServices(lib::Tx11AdoConnection& Conn) {
  return Conn.Exec(
      "Delete From Classes_cost Where Not(Exists (Select * From Proc_b Where "
      "Proc_b.Proc_id=Classes_cost.Proc_id) )",
      db::Row{});
}

bool FollowServices(lib::Tx11AdoConnection& Conn, int ClassId) {
  // When the insert fails the delete is not tried, so the error left in Conn is the insert's.
  return AddMissingClassDiscounts(Conn, ClassId) && RemoveDiscountsOfDeletedServices(Conn);
}

bool DeleteClassDiscounts(lib::Tx11AdoConnection& Conn, int ClassId) {
  return Conn.Exec("Delete From Classes_cost Where Class_id=?", db::Row{ClassId});
}

bool IsClassInUse(lib::Tx11AdoConnection& Conn, int ClassId) {
  return Conn.DCount("Customers", "Class_id=?", db::Row{ClassId}) > 0;
}

db::Currency ClampPatientDiscount(db::Currency Discount) {
  if (Discount < kNoDiscount) return kNoDiscount;
  if (Discount > kWholePrice) return kWholePrice;
  return Discount;
}

// A number out of range is accepted and clamped: " 150 " is trimmed to "150" and returned as 100.
std::optional<db::Currency> ReadDiscountText(std::string_view Text) {
  std::optional<db::Currency> value = db::Currency::Parse(Trimmed(Text));
  if (!value) return std::nullopt;
  return ClampPatientDiscount(*value);
}

// Discount is written as given, so the caller must have clamped it.
bool ApplyClassDiscount(lib::Tx11AdoConnection& Conn, int ClassId, int GroupId, bool AllServices,
                        db::Currency Discount) {
  std::string where;
  // The values must follow the order of the markers: the discount of the Set part first, then the
  // group if there is one, then the class. For 20 percent, group 3 and class 7 they are 20, 3, 7;
  // with AllServices they are 20, 7.
  db::Row params{Discount};
  if (!AllServices) {
    core::AddCondition("Group_id=?", where, true);
    params.push_back(GroupId);
  }
  core::AddCondition("Class_id=?", where, true);
  params.push_back(ClassId);
  return Conn.Exec("Update Classes_cost Set Pat_disc = ? Where " + where, params);
}

}  // namespace masterdata
