#pragma once

#include <functional>
#include <string>

namespace hx::test {

// The user ("nobody") a test acts as when it must not have root's powers.
inline constexpr unsigned kUnprivilegedId = 65534;

// Runs `body` without root's powers: in a child process under kUnprivilegedId when the tests
// run as root, else right here. `body` returns "" on success or what went wrong; the result
// is that text (or why the child failed). Files the body works on must belong to
// kUnprivilegedId when run as root (see GiveToUnprivileged).
std::string RunUnprivileged(const std::function<std::string()>& body);

// As root, gives `path` to kUnprivilegedId and makes `parents` passable for it; else nothing.
void GiveToUnprivileged(const std::string& path, const std::string& parents);

}  // namespace hx::test
