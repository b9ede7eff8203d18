// The users and groups of secUsers as a tree: groups (Parent_id 0) at the root, each member under its group.
// Node ids are the user ids; captions read id + ":" + name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace web {
class TreeView;
}

namespace core {

// What a node of the users tree stands for.
struct TUserTreeNode {
  int32_t mUser_ID = 0;
  int32_t mParent_ID = 0;
  std::string ArabicName;
  std::string EnglishName;
};

// Refills Tree from secUsers (ordered by Parent_id, User_ID) and returns the nodes in the tree's order. A
// row whose group has no node shows "<Parent_id>: Not found" and is left out. Nothing changes when the
// table cannot be read.
std::vector<TUserTreeNode> FillUsersTree(web::TreeView& Tree);
// The index of the first node whose caption's number before ":" equals Id (0 for a caption that is no
// number); -1 when none.
int FindUserNode(const web::TreeView& Tree, int Id);

}  // namespace core
