// list: the small doubly linked list in which the import keeps records, ids
// and containers for later. Items are untyped pointers that the list never
// owns or frees; its nodes are its own. Without a compare function, items
// compare equal when they are the same pointer.
#pragma once

namespace slideconv {

class list {
 public:
  using compare_fn = int (*)(void* a, void* b);  // 0 means equal
  struct node {
    node* next;
    node* previous;
    void* item;
  };

  list() = default;
  explicit list(compare_fn compare) : compare_(compare) {}
  ~list();
  list(const list&) = delete;
  list& operator=(const list&) = delete;

  int add(void* item);  // appends; the new count
  // The item at a 0-based position; null for a position outside the list.
  void* element(int position) const;
  int number_of_elements() const { return count_; }
  void* find(void* item);
  // Puts `item` in the place of the item at a 0-based position and answers the one it replaced;
  // null (and nothing changed) for a position outside the list.
  void* replace(int position, void* item);
  // Removes the node at `position` when 0 <= position <= count, otherwise the
  // first node whose item compares equal to a non-null `item`. The new count.
  int unlink(void* item, int position);
  int comp_function(compare_fn compare);
  void init_iter(void* item);
  void* next();
  void clear();  // frees every node; the items are the caller's

  int _cmp(void* item, node* n);
  static node* new_node(void* item);
  void _unlink(node* n);

 private:
  node* first_ = nullptr;
  node* last_ = nullptr;
  compare_fn compare_ = nullptr;
  node* cursor_ = nullptr;
  int count_ = 0;
};

}  // namespace slideconv
