#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#if __cplusplus >= 202002L
#include <ranges>
#endif

namespace linefinder {

// A view of size() consecutive Ts that it does not own: what std::span of a
// dynamic extent does, as a type of the library's own, so that its headers
// compile as C++17 and the functions taking one have one signature in
// either language version. It is made from anything with data() and size()
// (std::vector, std::array, std::span, a string) and from an array; under
// C++20 it is a contiguous range that converts to std::span.
template <typename T>
class Span {
public:
    using element_type = T;
    using value_type = std::remove_cv_t<T>;
    using size_type = std::size_t;
    using pointer = T*;
    using reference = T&;
    using iterator = T*;

    constexpr Span() noexcept = default;
    constexpr Span(T* data, std::size_t size) noexcept : data_(data), size_(size) {}
    // From a contiguous container or array whose elements are Ts (or Ts
    // without const, for a Span of const T).
    template <typename Range,
              typename = std::enable_if_t<
                  !std::is_same_v<std::remove_cv_t<std::remove_reference_t<Range>>, Span> &&
                  std::is_convertible_v<std::remove_pointer_t<decltype(std::data(std::declval<Range&>()))> (*)[],
                                        T (*)[]>>>
    constexpr Span(Range&& range) noexcept(noexcept(std::data(range)))
        : data_(std::data(range)), size_(std::size(range))
    {
    }

    constexpr T* data() const noexcept { return data_; }
    constexpr std::size_t size() const noexcept { return size_; }
    constexpr bool empty() const noexcept { return size_ == 0; }
    constexpr T* begin() const noexcept { return data_; }
    constexpr T* end() const noexcept { return data_ + size_; }
    constexpr T& operator[](std::size_t i) const noexcept { return data_[i]; }
    constexpr T& front() const noexcept { return data_[0]; }
    constexpr T& back() const noexcept { return data_[size_ - 1]; }
    constexpr Span first(std::size_t count) const noexcept { return {data_, count}; }
    constexpr Span subspan(std::size_t offset, std::size_t count) const noexcept { return {data_ + offset, count}; }
    constexpr Span subspan(std::size_t offset) const noexcept { return {data_ + offset, size_ - offset}; }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace linefinder

#if __cplusplus >= 202002L
// A Span refers to elements it does not own, as std::span does.
template <typename T>
inline constexpr bool std::ranges::enable_borrowed_range<linefinder::Span<T>> = true;
#endif
