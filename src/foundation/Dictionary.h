#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// An insertion-ordered map from text keys to values, like the scripting runtime's Dictionary:
// keys keep the order and the letter case in which they were first added; with compare mode 1
// (text) they match without regard to case, with 0 (binary) exactly. The mode is fixed when the
// map is made. Lookups are hashed; removals are rare and rebuild the index.
template <typename T>
class Dictionary {
 public:
  enum { BinaryCompare = 0, TextCompare = 1 };

  explicit Dictionary(int compareMode = TextCompare) : mode_(compareMode) {}

  int compareMode() const { return mode_; }
  int count() const { return int(items_.size()); }
  bool contains(const QString& key) const { return index_.contains(fold(key)); }

  T* find(const QString& key) {
    const auto it = index_.constFind(fold(key));
    return it == index_.constEnd() ? nullptr : &items_[*it].second;
  }
  const T* find(const QString& key) const { return const_cast<Dictionary*>(this)->find(key); }

  // Appends key with value; false (and nothing changes) when the key is there already.
  bool add(const QString& key, T value) {
    const QString k = fold(key);
    if (index_.contains(k)) return false;
    index_.insert(k, int(items_.size()));
    items_.append({key, std::move(value)});
    return true;
  }

  bool remove(const QString& key) {
    const auto it = index_.constFind(fold(key));
    if (it == index_.constEnd()) return false;
    items_.removeAt(*it);
    reindex();
    return true;
  }

  void clear() {
    items_.clear();
    index_.clear();
  }

  // Keys as first stored, in order.
  QStringList keys() const {
    QStringList out;
    out.reserve(items_.size());
    for (const auto& item : items_) out.append(item.first);
    return out;
  }
  const QList<std::pair<QString, T>>& items() const { return items_; }

 private:
  QString fold(const QString& key) const { return mode_ == BinaryCompare ? key : key.toCaseFolded(); }
  void reindex() {
    index_.clear();
    for (int i = 0; i < items_.size(); ++i) index_.insert(fold(items_[i].first), i);
  }

  int mode_;
  QList<std::pair<QString, T>> items_;
  QHash<QString, int> index_;
};
