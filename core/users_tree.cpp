/*
 * Reads secUsers once and rebuilds a tree view from it, returning one record for each node it
 * adds. The query sorts by Parent_id because a child can be hung only under a node that already
 * exists. FindUserNode makes that check by reading ids back from the captions, so the caption form
 * built here and the parsing there must change together.
 */
#include "core/users_tree.h"

#include "core/data_access.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/record_name.h"
#include "platform/web/tree_view.h"

namespace core {

int FindUserNode(const web::TreeView& Tree, int Id) {
  const auto& nodes = Tree.nodes();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const std::string& caption = nodes[i].caption.en;
    // "12:Ali" is cut to "12" and matches Id 12. Without a colon find returns npos, and substr
    // takes the whole caption.
    if (lib::TextToInt(caption.substr(0, caption.find(':'))) == Id) return static_cast<int>(i);
  }
  return -1;
}

std::vector<TUserTreeNode> FillUsersTree(web::TreeView& Tree) {
  std::vector<TUserTreeNode> result;
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return result;
  auto ds = conn->OpenRecordSet(
      "Select User_ID, Parent_id, User_name, User_name As User_namee From secUsers Order By Parent_id, "
      "User_ID",
      true);
  if (!ds) return result;
  // Cleared only after the query has opened, so a failed read leaves the old nodes standing.
  Tree.clear();
  const bool arabic = CurrentIsArabic();
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TUserTreeNode node;
    node.mUser_ID = static_cast<int32_t>(ds->Fields(0).AsInteger());
    node.mParent_ID = static_cast<int32_t>(ds->Fields(1).AsInteger());
    node.ArabicName = ds->Fields(2).AsString();
    node.EnglishName = ds->Fields(3).AsString();
    // A group's name may carry both languages ("Administrators المديرين"): each session sees its own part,
    // as it sees the other names; a user's login name is shown as it is.
    if (node.mParent_ID == 0) {
      const web::NameParts parts = web::SplitBilingualName(node.EnglishName);
      node.EnglishName = parts.english;
      node.ArabicName = parts.arabic;
    }
    const std::string id = std::to_string(node.mUser_ID);
    const std::string caption = id + ":" + web::PickName(node.EnglishName, node.ArabicName, arabic);
    if (node.mParent_ID == 0) {
      Tree.addNode(id, web::Text::Same(caption));
    } else if (FindUserNode(Tree, node.mParent_ID) >= 0) {
      Tree.addNode(id, web::Text::Same(caption), std::to_string(node.mParent_ID));
    } else {
      ShowMsg(nullptr, std::to_string(node.mParent_ID) + ": Not found");
      // Skips the push_back too, which keeps the result in step with the nodes added.
      continue;
    }
    result.push_back(std::move(node));
  }
  return result;
}

}  // namespace core
