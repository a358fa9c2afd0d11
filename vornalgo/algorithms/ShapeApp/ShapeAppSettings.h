#pragma once
// The exported settings of the shape tools: global, writable by the host, unsynchronised (set them before a
// call, not while another thread works).

namespace vornalgo {

/// Drawing units; 1e-6, the library's default tolerance. For the host: nothing in the library reads it.
extern double DAccuracy;
/// Drawing units; 1e-6, the library's default tolerance. For the host: nothing in the library reads it.
extern double CAccuracy;

}  // namespace vornalgo
