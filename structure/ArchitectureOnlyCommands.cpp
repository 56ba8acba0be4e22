// The edition test of the toolbar builder and the customization catalogue.
#include "structure/ArchitectureOnlyCommands.h"

namespace {

// The architectural edition's commands, with their texts in the main menu.
constexpr UINT kArchitectureOnly[] = {
    14100,  // "&Duvar"
    14110,  // "&Dörtgen Duvar"
    14120,  // "&Duvar Ayarları"
    12770,  // "&Kapı/Pencere"
    12800,  // "Kapı &/ Pencere Ayarları"
    14050,  // "&Çatı"
    14060,  // "&Çatı Ayarları"
    14070,  // "Çat&ı Yüzeyi"
    14080,  // "Çatı &Yüzeyi Ayarları"
    13830,  // "&Merdiven"
    13840,  // "Me&rdiven Ayarları"
    13850,  // "&Merdiven Parametrelerini Değiştir"
    13860,  // "K&orkuluk Sakla/Göster"
    13870,  // "Ko&rkuluk Sayısı Edit"
    13880,  // "Merdiven &Deformasyonu"
    13890,  // "Merdi&ven Kaydet"
    13900,  // "Merdiven Deformasyonunu İptal &Et"
    13910,  // "&İkincil Merdiven Deformasyonu"
    13920,  // "İ&kincil Merdiven Deformasyonunu İptal Et"
    13530,  // "RUD Aç&ılış Açılarını Değiştir"
    14130,  // "Duvar Uzat &- Böl"
    14140,  // "Du&var Edit"
};

}  // namespace

BOOL IsArchitectureOnlyCommand(UINT command) {
  for (UINT id : kArchitectureOnly)
    if (id == command) return TRUE;
  return FALSE;
}
