#include "framework/shell/inetlibrary.h"

#include "framework/shell/curlinet.h"

namespace {

InetLoader& Loader() {
  static InetLoader loader;
  return loader;
}

}  // namespace

std::shared_ptr<CInetLibrary> LoadInetLibrary() {
  if (Loader()) return Loader()();
  return std::make_shared<CCurlInetLibrary>();
}

InetLoader SetInetLoader(InetLoader loader) {
  InetLoader previous = std::move(Loader());
  Loader() = std::move(loader);
  return previous;
}
