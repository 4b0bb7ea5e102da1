#pragma once

#include <QPointer>
#include <cassert>
#include <vector>

namespace tk {

// Controls addressed by index; the window owns them, the array only finds them.
template <class T>
class ControlArray {
public:
    T& operator[](int index) const
    {
        assert(index >= 0 && index < count());
        return *items_[size_t(index)];
    }
    int count() const { return int(items_.size()); }
    bool exists(int index) const { return index >= 0 && index < count() && items_[size_t(index)]; }
    void append(T* control) { items_.push_back(control); }
    void clear() { items_.clear(); }

private:
    std::vector<QPointer<T>> items_;
};

}  // namespace tk
