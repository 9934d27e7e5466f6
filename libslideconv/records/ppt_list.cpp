// The untyped list (see ppt_list.h).
#include "records/ppt_list.h"

namespace slideconv {

// Keeps a chain of nodes linked both ways, in which add(), _unlink() and clear() update the ends
// and the count together. Searches by item go through _cmp(), so a compare function set later
// changes what counts as equal from then on. Iteration uses one cursor held in the list:
// init_iter() places it and next() moves it, so two walks over the same list at once disturb each
// other.
list::~list() { clear(); }

void list::clear() {
  for (node* n = first_; n != nullptr;) {
    // The link is saved first because the node is gone after the delete.
    node* next = n->next;
    delete n;
    n = next;
  }
  first_ = last_ = cursor_ = nullptr;
  count_ = 0;
}

list::node* list::new_node(void* item) { return new node{nullptr, nullptr, item}; }

int list::add(void* item) {
  node* n = new_node(item);
  n->previous = last_;
  if (last_ != nullptr)
    last_->next = n;
  else
    first_ = n;
  last_ = n;
  return ++count_;
}

void* list::element(int position) const {
  if (position < 0 || position >= count_) return nullptr;
  node* n = first_;
  for (int i = 0; i < position && n != nullptr; ++i) n = n->next;
  return n != nullptr ? n->item : nullptr;
}

void* list::replace(int position, void* item) {
  if (position < 0 || position >= count_) return nullptr;
  node* n = first_;
  for (int i = 0; i < position && n != nullptr; ++i) n = n->next;
  if (n == nullptr) return nullptr;
  void* old = n->item;
  n->item = item;
  return old;
}

int list::_cmp(void* item, node* n) {
  // The item sought is the first argument and the stored one the second, which matters to a
  // compare function that treats its arguments differently.
  return compare_ != nullptr ? compare_(item, n->item) : (item == n->item ? 0 : 1);
}

void* list::find(void* item) {
  for (node* n = first_; n != nullptr; n = n->next)
    if (_cmp(item, n) == 0) return n->item;
  return nullptr;
}

void list::_unlink(node* n) {
  if (n->previous != nullptr)
    n->previous->next = n->next;
  else
    first_ = n->next;
  if (n->next != nullptr)
    n->next->previous = n->previous;
  else
    last_ = n->previous;
  // Keeps the cursor off a freed node. next() has already moved past the item it returned, so that
  // item can be unlinked in the middle of a walk.
  if (cursor_ == n) cursor_ = n->next;
  delete n;
  --count_;
}

int list::unlink(void* item, int position) {
  // A position from 0 to count_ rules out the search by item; to remove by item, pass a position
  // such as -1.
  if (position >= 0 && position <= count_) {
    node* n = first_;
    for (int i = 0; i < position && n != nullptr; ++i) n = n->next;
    if (n != nullptr) _unlink(n);
  } else if (item != nullptr) {
    for (node* n = first_; n != nullptr; n = n->next)
      if (_cmp(item, n) == 0) {
        _unlink(n);
        // Leaving the loop here is required, as its step would read n->next from the freed node.
        break;
      }
  }
  return count_;
}

int list::comp_function(compare_fn compare) {
  compare_ = compare;
  return 1;
}

void list::init_iter(void* item) {
  cursor_ = first_;
  if (item == nullptr) return;
  for (node* n = first_; n != nullptr; n = n->next)
    if (_cmp(item, n) == 0) {
      cursor_ = n;
      return;
    }
}

void* list::next() {
  if (cursor_ == nullptr) return nullptr;
  // A stored null item is returned just like the end of the list, so a walk that stops at null
  // would stop there early.
  void* item = cursor_->item;
  cursor_ = cursor_->next;
  return item;
}

}  // namespace slideconv
