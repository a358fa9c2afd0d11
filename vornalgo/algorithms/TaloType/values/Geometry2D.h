#pragma once
// IVGeometry2D: the interface of every transformable geometry object of the library: copy, signed area,
// bounding box, rounding, and the rigid and affine transforms. Coordinates are drawing units, Y up; angles
// are radians, counter-clockwise positive. Every operation but Clone, Area and BoundBox works in place.
//
// There is no reference counting: an interface pointer never keeps an object alive and never frees it. The
// object's lifetime follows its ownership (a std::unique_ptr of its creator, or an owning list).

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// A 128-bit interface identifier, in the usual grouping {D1-D2-D3-D4[0..1]-D4[2..7]}.
struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::array<std::uint8_t, 8> D4{};

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
};

/// The identifier of IVGeometry2D: {DDE8F880-2713-45E0-B039-F8DA57C9D969}.
inline constexpr TGUID kIVGeometry2DIID{0xDDE8F880, 0x2713, 0x45E0, {0xB0, 0x39, 0xF8, 0xDA, 0x57, 0xC9, 0xD9, 0x69}};

class IVGeometry2D {
public:
    virtual ~IVGeometry2D() = default;

    /// A new object of the same class holding a copy of the geometry; CloneOf gives it typed.
    [[nodiscard]] virtual std::unique_ptr<IVGeometry2D> Clone() const = 0;
    /// Signed area, positive for counter-clockwise geometry; each class says what it sums.
    [[nodiscard]] virtual double Area() const = 0;
    /// The smallest axis-parallel box holding the geometry; TVRect2D::InvalidRect when it holds nothing.
    [[nodiscard]] virtual TVRect2D BoundBox() const = 0;
    /// Every coordinate rounded, ties to even, to `accuracy` decimals (accuracy in [-37, 37], else
    /// ERangeError; a NaN coordinate throws EConvertError).
    virtual void RoundTo(int accuracy) = 0;
    virtual void Translate(const TPoint2D& vector) = 0;
    /// Turned by `radian` about the origin.
    virtual void Rotate(double radian) = 0;
    /// (x, y) -> (-y, x): a quarter turn counter-clockwise about the origin.
    virtual void RotateBy90() = 0;
    /// (x, y) -> (y, -x): a quarter turn clockwise about the origin.
    virtual void RotateBy_90() = 0;
    /// (x, y) -> (-x, y): the mirror image in the Y axis.
    virtual void YMirror() = 0;
    /// Every point p -> matrix.Transform(p).
    virtual void Transform(const TMatrix2D& matrix) = 0;

protected:
    IVGeometry2D() = default;
    IVGeometry2D(const IVGeometry2D&) = default;
    IVGeometry2D(IVGeometry2D&&) = default;
    IVGeometry2D& operator=(const IVGeometry2D&) = default;
    IVGeometry2D& operator=(IVGeometry2D&&) = default;
};

/// geometry.Clone(), typed as the static type of `geometry` (the copy's class is geometry's own class).
template <typename T>
    requires std::derived_from<T, IVGeometry2D>
[[nodiscard]] std::unique_ptr<T> CloneOf(const T& geometry) {
    std::unique_ptr<IVGeometry2D> copy = static_cast<const IVGeometry2D&>(geometry).Clone();
    T* typed = dynamic_cast<T*>(copy.get());
    VORNALGO_ASSERT(typed != nullptr);
    copy.release();
    return std::unique_ptr<T>(typed);
}

/// Asks an object for an interface by its identifier: the object's IVGeometry2D when `iid` is
/// kIVGeometry2DIID and the object's class implements it, else nullptr.
template <typename T>
    requires std::is_polymorphic_v<T>
[[nodiscard]] IVGeometry2D* QueryInterface(T& object, const TGUID& iid) {
    return iid == kIVGeometry2DIID ? dynamic_cast<IVGeometry2D*>(&object) : nullptr;
}
template <typename T>
    requires std::is_polymorphic_v<T>
[[nodiscard]] const IVGeometry2D* QueryInterface(const T& object, const TGUID& iid) {
    return iid == kIVGeometry2DIID ? dynamic_cast<const IVGeometry2D*>(&object) : nullptr;
}

/// The digits argument of RoundToDigits that rounds to `accuracy` decimals; throws ERangeError for an
/// accuracy outside [-37, 37], so that a RoundTo can refuse it before it changes anything.
[[nodiscard]] int RoundingDigits(int accuracy);

}  // namespace vornalgo
