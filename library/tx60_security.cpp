/*
 * Answers four rights questions along one path: each passes its stored flag and a bilingual
 * refusal text to Check, which gives the flag back unchanged.
 */
#include "library/tx60_security.h"

#include "library/bidi_mode.h"
#include "library/message_boxes.h"

namespace lib {

bool Tx60Security::Check(bool right, const char* arabic, const char* english) const {
  // The message only informs. The caller still gets false and has to stop the action itself, and
  // with ShowError off it gets false without a word.
  if (!right && ShowError) ErrorBoxLang(arabic, english, ProgramBiDiMode());
  return right;
}

bool Tx60Security::CanOpen() {
  return Check(can_open_, "عفواً ليس لديك صلاحية تشغيل هذه الوظيفة.", "Sorry, you don't have permissions.");
}

bool Tx60Security::CanAdd() {
  return Check(can_add_, "عفواً ليس لديك صلاحية الإضافة.", "Sorry, you don't have Add permission.");
}

bool Tx60Security::CanEdit() {
  return Check(can_edit_, "عفواً ليس لديك صلاحية التعديل.", "Sorry, you don't have Edit permission.");
}

bool Tx60Security::CanDel() {
  return Check(can_del_, "عفواً ليس لديك صلاحية الإلغاء.", "Sorry, you don't have Delete permission.");
}

void Tx60Security::SetRights(bool canOpen, bool canAdd, bool canEdit, bool canDel) {
  can_open_ = canOpen;
  can_add_ = canAdd;
  can_edit_ = canEdit;
  can_del_ = canDel;
}

}  // namespace lib
