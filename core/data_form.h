// A form that drives datasets: its datasets and message holders are known by their component names, so the
// standard set-up can switch the holders to the session's language and navigator buttons named after a
// dataset ("btn_Save_db") can find it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/form.h"

namespace lib {
class Tx60ADODataSet;
class Tx60MsgHolder;
}  // namespace lib

namespace core {

class TDataForm : public web::Form {
 public:
  explicit TDataForm(web::Session& session, std::string name = "");

  // The form keeps pointers only: the datasets and holders are members of the screen's class.
  void RegisterDataSet(lib::Tx60ADODataSet& dataset);  // known by dataset.Name
  void RegisterMsgHolder(lib::Tx60MsgHolder& holder);
  // The dataset whose name equals name exactly (letter case included), or null.
  lib::Tx60ADODataSet* FindDataSet(std::string_view name) const;
  const std::vector<lib::Tx60MsgHolder*>& MsgHolders() const { return holders_; }
  // The registered datasets holding a record being edited or added.
  std::vector<lib::Tx60ADODataSet*> EditingDataSets() const;

 private:
  std::vector<lib::Tx60ADODataSet*> datasets_;
  std::vector<lib::Tx60MsgHolder*> holders_;
};

}  // namespace core
