#pragma once

// The exit statuses of miltena-label.
namespace exitStatus {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;
inline constexpr int Usage = 2;
}  // namespace exitStatus
