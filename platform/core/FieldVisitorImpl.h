#pragma once
// Until the assets service provides the visitors, visiting a field does nothing.
namespace platform {
template <class T>
void FieldVisitor::operator()(std::string_view, T&) {}
}  // namespace platform
