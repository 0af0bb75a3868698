// For the compile-time checks of a loaded library's declarations against
// its own headers (cups_abi_check.cpp, pdf_abi_check.cpp): a library's type
// rewritten with our declarations, so that a function type from the real
// header can be compared with the one we look the symbol up as. Each check
// specializes Ours for the library's own types. Adds no code.
#pragma once

#include <type_traits>

namespace console::abi_check {

// The type as our declarations write it: T itself unless specialized.
template <class T>
struct Ours {
  using type = T;
};
template <class T>
using ours_t = typename Ours<T>::type;
template <class T>
struct Ours<T*> {
  using type = ours_t<T>*;
};
template <class T>
struct Ours<const T> {
  using type = const ours_t<T>;
};
template <class R, class... A>
struct Ours<R(A...)> {
  using type = ours_t<R>(ours_t<A>...);
};

// Whether a function of the real header, written with our types, is the
// pointer type we declared for it.
template <class Real, class Declared>
constexpr bool same_function = std::is_same_v<ours_t<Real>*, Declared>;

}  // namespace console::abi_check
