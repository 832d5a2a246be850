#include "platform/windows/window_picture.h"

// GDI+ wants min and max as macros or names in scope; NOMINMAX leaves it none.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
// GDI+ needs objidl.h, which WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <gdiplus.h>

namespace quorix::platform {
namespace {

// GDI+ runs only while a picture is decoded, so that it is never started or shut down under the loader
// lock and holds nothing between dialogs.
class GdiplusScope {
 public:
  GdiplusScope() {
    const Gdiplus::GdiplusStartupInput input;
    m_ok = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusScope() {
    if (m_ok) Gdiplus::GdiplusShutdown(m_token);
  }
  GdiplusScope(const GdiplusScope&) = delete;
  GdiplusScope& operator=(const GdiplusScope&) = delete;
  bool Ok() const { return m_ok; }

 private:
  ULONG_PTR m_token = 0;
  bool m_ok = false;
};

}  // namespace

std::unique_ptr<WindowPicture> WindowPicture::Load(const std::wstring& path) {
  const GdiplusScope gdiplus;
  if (!gdiplus.Ok()) return nullptr;
  HBITMAP handle = nullptr;
  int width = 0;
  int height = 0;
  {
    // Decoded and released within this block: the file is not held open afterwards.
    Gdiplus::Bitmap decoded(path.c_str());
    if (decoded.GetLastStatus() != Gdiplus::Ok) return nullptr;
    width = static_cast<int>(decoded.GetWidth());
    height = static_cast<int>(decoded.GetHeight());
    if (width <= 0 || height <= 0) return nullptr;
    if (decoded.GetHBITMAP(Gdiplus::Color(255, 255, 255), &handle) != Gdiplus::Ok) return nullptr;
  }
  return std::make_unique<WindowPicture>(handle, width, height);
}

void WindowPicture::Draw(HDC dc, const RECT& area) const {
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  const HGDIOBJ previous = SelectObject(source, m_bitmap.get());
  const int old_mode = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE asks for it
  StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, m_width,
             m_height, SRCCOPY);
  SetStretchBltMode(dc, old_mode);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace quorix::platform
