#pragma once
// TVGeometry2DList<T>: a list of geometry objects that is itself a geometry object. It owns its items by
// default (freed when deleted, replaced or cleared and with the list) or only borrows them, and implements
// IVGeometry2D by forwarding each operation to every item in index order, through the item's own interface.
// T is a class that implements IVGeometry2D; the list holds no null items.
//
// Every change of membership reaches the protected virtual Notify, for descendants that keep their items in
// a shape (a polygon orients each loop it is given). The list is built on TObjectList but does not convert to
// it, so that no change can pass Notify by; reordering (Sort, Exchange, Reverse) notifies nothing.

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "vornalgo/algorithms/TaloType/values/Geometry2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// What happened to an item of a list: added (appended or inserted), extracted (taken out and handed to
/// the caller) or removed (deleted, replaced or cleared; freed after Notify when the list owns it).
enum TCollectionNotification : std::uint8_t { cnAdded, cnExtracted, cnRemoved };

template <typename T>
class TVGeometry2DList : public IVGeometry2D, protected TObjectList<T> {
    using Base = TObjectList<T>;

public:
    using typename Base::const_iterator;
    using typename Base::value_type;

    explicit TVGeometry2DList(bool ownsObjects = true) : Base(ownsObjects) {}
    TVGeometry2DList(const TVGeometry2DList&) = delete;
    TVGeometry2DList& operator=(const TVGeometry2DList&) = delete;
    ~TVGeometry2DList() override = default;

    using Base::begin;
    using Base::Count;
    using Base::end;
    using Base::Exchange;
    using Base::First;
    using Base::IndexOf;
    using Base::IsEmpty;
    using Base::Item;
    using Base::Last;
    using Base::OwnsObjects;
    using Base::operator[];
    using Base::Reverse;
    using Base::SetOwnsObjects;
    using Base::Sort;

    /// Appends an item that an owning list takes over; returns its index.
    int Add(std::unique_ptr<T> item) {
        T* added = item.get();
        const int index = Base::Add(std::move(item));
        Notify(*added, cnAdded);
        return index;
    }
    /// Appends an item that a borrowing list only refers to; returns its index.
    int Add(T& item) {
        const int index = Base::Add(item);
        Notify(item, cnAdded);
        return index;
    }
    /// Inserts before `index` (Count appends).
    void Insert(int index, std::unique_ptr<T> item) {
        T* added = item.get();
        Base::Insert(index, std::move(item));
        Notify(*added, cnAdded);
    }
    void Insert(int index, T& item) {
        Base::Insert(index, item);
        Notify(item, cnAdded);
    }
    /// Replaces the item at `index`: a removal of the old item, then an addition of the new one.
    void SetItem(int index, std::unique_ptr<T> item) {
        T* added = item.get();
        VORNALGO_ASSERT(OwnsObjects() && added != nullptr);
        // Extract checks the index before anything changes; the slot it frees takes the new item.
        const std::unique_ptr<T> old = Base::Extract(index);
        Base::Insert(index, std::move(item));
        Notify(*old, cnRemoved);
        Notify(*added, cnAdded);
    }
    void SetItem(int index, T& item) {
        T& old = Base::operator[](index);
        Base::SetItem(index, item);
        Notify(old, cnRemoved);
        Notify(item, cnAdded);
    }
    /// Removes the item at `index`, freeing it (after Notify) when the list owns it.
    void Delete(int index) {
        if (!OwnsObjects()) {
            T& old = Base::operator[](index);
            Base::Delete(index);
            Notify(old, cnRemoved);
            return;
        }
        const std::unique_ptr<T> old = Base::Extract(index);
        Notify(*old, cnRemoved);
    }
    /// Takes the item at `index` out of an owning list and hands it to the caller.
    [[nodiscard]] std::unique_ptr<T> Extract(int index) {
        std::unique_ptr<T> item = Base::Extract(index);
        Notify(*item, cnExtracted);
        return item;
    }
    /// Removes every item; each is notified, in order, once the list is empty.
    void Clear() {
        Base removed(OwnsObjects());
        removed.TakeAll(*this);
        for (T* item : removed) Notify(*item, cnRemoved);
    }

    /// A new, empty list of this object's class with the given ownership.
    [[nodiscard]] virtual std::unique_ptr<TVGeometry2DList> New(bool ownsObjects) const {
        return std::make_unique<TVGeometry2DList>(ownsObjects);
    }
    /// New(OwnsObjects()) holding clones of the items when this list owns them, else the items themselves.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override {
        std::unique_ptr<TVGeometry2DList> copy = New(OwnsObjects());
        for (T* item : *this) {
            if (OwnsObjects())
                copy->Add(CloneOf(*item));
            else
                copy->Add(*item);
        }
        return copy;
    }
    /// The sum of the items' areas, in index order from 0.
    [[nodiscard]] double Area() const override {
        double sum = 0.0;
        for (T* item : *this) sum += Geometry(*item).Area();
        return sum;
    }
    /// The first item's box expanded by every later item's; InvalidRect for an empty list.
    [[nodiscard]] TVRect2D BoundBox() const override {
        if (IsEmpty()) return TVRect2D::InvalidRect;
        TVRect2D box = Geometry(First()).BoundBox();
        for (int i = 1; i < Count(); ++i) box = box.Expand(Geometry((*this)[i]).BoundBox());
        return box;
    }
    /// Every item rounded. An accuracy out of range, or a NaN coordinate in any item, throws before any item
    /// changes.
    void RoundTo(int accuracy) override {
        (void)RoundingDigits(accuracy);
        // An item refuses before it changes itself, but a refusal half way would leave the items before it
        // rounded: copies are rounded first, one at a time, so that the list changes only when all can be.
        for (const T* item : *this) Geometry(*CloneOf(*item)).RoundTo(accuracy);
        for (T* item : *this) Geometry(*item).RoundTo(accuracy);
    }
    void Translate(const TPoint2D& vector) override {
        for (T* item : *this) Geometry(*item).Translate(vector);
    }
    void Rotate(double radian) override {
        for (T* item : *this) Geometry(*item).Rotate(radian);
    }
    void RotateBy90() override {
        for (T* item : *this) Geometry(*item).RotateBy90();
    }
    void RotateBy_90() override {
        for (T* item : *this) Geometry(*item).RotateBy_90();
    }
    void YMirror() override {
        for (T* item : *this) Geometry(*item).YMirror();
    }
    /// Not overridable: this one serves every descendant.
    void Transform(const TMatrix2D& matrix) final {
        for (T* item : *this) Geometry(*item).Transform(matrix);
    }

protected:
    /// Called after each change of membership, with Count already the new one: `item` was added, extracted
    /// or removed (a removed item of an owning list is freed only after this returns). Does nothing here.
    virtual void Notify(T&, TCollectionNotification) {}

private:
    static IVGeometry2D& Geometry(T& item) {
        static_assert(std::derived_from<T, IVGeometry2D>, "the items of a geometry list are geometry objects");
        return item;
    }
};

}  // namespace vornalgo
