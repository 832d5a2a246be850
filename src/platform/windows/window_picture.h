// A picture file decoded once into a GDI bitmap, so that a window can draw it at every repaint without
// keeping the decoder, or the file, open.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace quorix::platform {

class WindowPicture {
 public:
  // Decodes the file (JPEG or any other format the system decodes); null when it is not a picture.
  static std::unique_ptr<WindowPicture> Load(const std::wstring& path);

  // Takes ownership of the bitmap.
  WindowPicture(HBITMAP bitmap, int width, int height) : m_bitmap(bitmap), m_width(width), m_height(height) {}

  // Stretched over the whole of `area`, without keeping the aspect ratio.
  void Draw(HDC dc, const RECT& area) const;

  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  struct DeleteBitmap {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
  };
  using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteBitmap>;

  Bitmap m_bitmap;
  int m_width;
  int m_height;
};

}  // namespace quorix::platform
