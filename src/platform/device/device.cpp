/*
 * Passes links to links_ and counts rating requests, including those that give no page to open.
 */
#include "platform/device/device.h"

namespace tw::platform {

bool Device::OpenUrl(std::string_view url) {
  const LinkOpener::Result r = links_.Open(url);
  return r == LinkOpener::Result::Opened || r == LinkOpener::Result::Recorded;
}

void Device::RequestRating(std::string_view ratingPage) {
  ++ratingRequests_;
  if (!ratingPage.empty()) OpenUrl(ratingPage);
}

}  // namespace tw::platform
