// Outside text the program reads: settings files (whatever an editor left in
// them) and the byte strings of plug-ins and MAG files. Neither may crash, and
// both keep their promises: a written key reads back, decoding gives UTF-8.
#include <cstdint>
#include <string>

#include "platform/profile_file.h"
#include "platform/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const auto value = pxv::FindProfileValue(text, "PXVN", "BO_ComB"))
    (void)pxv::ParseProfileInteger(*value);
  const std::string updated = pxv::SetProfileValue(text, "pxvn", "File", "1");
  if (pxv::FindProfileValue(updated, "PXVN", "FILE") != "1") __builtin_trap();
  const std::string again = pxv::SetProfileValue(updated, "PXVN", "File", "1");
  if (again != pxv::SetProfileValue(again, "PXVN", "File", "1")) __builtin_trap();

  const std::string decoded = pxv::DecodeExternalText(text);
  if (!pxv::IsValidUtf8(decoded)) __builtin_trap();
  (void)pxv::EncodeShiftJis(decoded);
  return 0;
}
