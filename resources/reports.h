// Identifiers of the resources of reports/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// The report command file and the report frame
#define IDS_REPORT_FAILED 31000             // "Rapor oluşturulurken hata"
// "%s programı çalıştırılamadı.\nListe %s dosyasına yazıldı.": the adequacy list that no text editor opened.
#define IDS_LIST_NOT_OPENED 31001
#define IDS_REPORT_NOT_STOREY_WINDOW 23670  // "Aktif pencere bir kat penceresi değildir"
#define IDS_REPORT_IN_PROGRESS 24130        // "Rapor oluşturuluyor."
#define IDS_REPORT_PRODUCT_TITLE 32880      // the first line of every page header
#define IDS_REPORT_DESIGNER 33510           // "Projeyi Yapan :    ", followed by the designer's name
#define IDS_REPORT_CHECKER 33520            // "Proje Kontrol :    ", followed by the checker's name
#define IDS_REPORT_PROJECT 33530            // "Proje               :    ", followed by the project's name

// The A2-A3 irregularity check
#define IDS_A2A3_NO_AXIS 146        // "Seçili aks bulunamadı."
#define IDS_A2A3_NO_LINES 147       // "Seçili çizgi bulunamadı."
#define IDS_A2A3_NO_COLUMNS 57840   // "Verilen kısımda kolon bulunamadı."

// The report menu
#define ID_REPORT_SELECTED_SECTIONS 12270     // "Seçme&li Raporlar"
#define ID_REPORT_DYNAMIC_ANALYSIS 12030      // "Dinamik Anali&z"
#define ID_REPORT_STOREY_INFO 12040           // "Kat &Genel Bilgileri"
#define ID_REPORT_LATERAL_LOADS 12050         // "Katlara Etkiyen &Yatay Yükler"
#define ID_REPORT_STOREY_DISPLACEMENTS 12060  // "Kat D&eplasmanları"
#define ID_REPORT_FRAME_ELEMENTS 12070        // "Yapı &Uzay Çerçeve Elemanları"
#define ID_REPORT_END_FORCES 12080            // "U&ç Kuvvetleri"
#define ID_REPORT_JOINT_DISPLACEMENTS 12090   // "Dü&ğüm Noktası Deplasmanları"
#define ID_REPORT_SLABS 12100                 // "&Döşeme Betonarme"
#define ID_REPORT_BEAM_LOADS 12130            // "&Kiriş Yükleri"
#define ID_REPORT_BEAM_BARS 12140             // "K&iriş Donatıları"
#define ID_REPORT_RAFTS 12170                 // "&Radye"
#define ID_REPORT_PANELS 12150                // "&Panel Betonarme"
#define ID_REPORT_COLUMNS 12160               // "K&olon Betonarme"
#define ID_REPORT_STRIP_FOOTINGS 12180        // "&Sürekli Temel Donatıları"
#define ID_REPORT_SINGLE_FOOTINGS 12190       // "&Tekil Temel"
#define ID_REPORT_TIE_BEAMS 12200             // "&Bağ Kiriş Donatıları"
#define ID_REPORT_CODE_GENERAL 12220          // "&Deprem Yönetmeliği Genel Raporu"
#define ID_REPORT_CODE_COLUMNS 12230          // "D&eprem Yönetmeliği Kolon Raporu"
#define ID_REPORT_CODE_BEAMS 12240            // "De&prem Yönetmeliği Kiriş Raporu"
#define ID_REPORT_SECTION_12250 12250         // no menu item
#define ID_REPORT_JOINT_SHEAR 12260           // "&Kolon Kiriş Birleşim Kesme Güvenliği"

// "Statik Rapor Ayarları"
#define IDD_STATIC_REPORT 13550
#define IDC_RS_DYNAMIC 10000
#define IDC_RS_STOREY 10010
#define IDC_RS_LATERAL_LOADS 10020
#define IDC_RS_STOREY_DRIFTS 10030
#define IDC_RS_FRAME_ELEMENTS 10040
#define IDC_RS_END_FORCES 10050
#define IDC_RS_SLABS 10060
#define IDC_RS_RIBS 10070
#define IDC_RS_JOIST_LOADS 10071
#define IDC_RS_WAFFLES 10080
#define IDC_RS_BEAM_LOADS 10090
#define IDC_RS_BEAM_BARS 10100
#define IDC_RS_COLUMNS 10110
#define IDC_RS_PANELS 10120
#define IDC_RS_RAFTS 10130
#define IDC_RS_STRIPS 10140
#define IDC_RS_FOOTINGS 10150
#define IDC_RS_TIE_BEAMS 10160
#define IDC_RS_SELECT_ALL 10170
#define IDC_RS_SELECT_NONE 10180
#define IDC_RS_NEW_PAGE 10190
#define IDC_RS_ACTIVE_STOREY 10200
#define IDC_RS_SELECTED_ONLY 10210
#define IDC_RS_WHOLE_PROJECT 10220
#define IDC_RS_CODE_GENERAL 10230
#define IDC_RS_CODE_COLUMNS 10240
#define IDC_RS_CODE_BEAMS 10250
#define IDC_RS_DESIGNER 10270
#define IDC_RS_CHECKER 10280
#define IDC_RS_LARGE_FONT 10290
#define IDC_RS_SMALL_FONT 10300
#define IDC_RS_CREATE_REPORT 10310
#define IDC_RS_JOINT_DRIFTS 10320
#define IDC_RS_FIRST_PAGE 10330  // with 36 "Rapora" and 37 "nolu sayfadan başla": hidden, without function
#define IDC_RS_JOINT_SHEAR 10340

// The calculation report's sections. A range is named by its first id (and its last); the ids between follow on.
#define IDS_RPT_FRAME_PROGRESS 25340               // "Rapor için gerekli 3B çerçeve analizi yapılıyor."
#define IDS_RPT_CONTINUING 25350                   // "Rapor oluşturulmasına devam ediliyor."
#define IDS_RPT_DYNAMIC_TITLE 31230                // "DİNAMİK HESAP"
#define IDS_RPT_MODE_FREQUENCY 31240               // the rows of the mode table
#define IDS_RPT_MODE_PERIOD 31250
#define IDS_RPT_MODE_SPECTRUM 31260
#define IDS_RPT_MODE_EFFECTIVE_MASS 31270
#define IDS_RPT_MODE_C 31280
#define IDS_RPT_MODE_PARTICIPATION 31290
#define IDS_RPT_MODE 31300                         // "MOD"
#define IDS_RPT_MODE_VECTORS 31320                 // the storeys' mode tables
#define IDS_RPT_NORMALISED_MODES 31330
#define IDS_RPT_MAX_ACCELERATIONS 31340
#define IDS_RPT_MODAL_MASSES 31350
#define IDS_RPT_ELASTIC_LOADS 31360
#define IDS_RPT_DESIGN_LOADS 31370
#define IDS_RPT_MAX_LOADS_TITLE 31390              // "Yönü Yapı Kat Maksimum Yükleri"
#define IDS_RPT_STOREY_TITLE 31400                 // "KAT"
#define IDS_RPT_EQUIVALENT 31410                   // "EŞDEĞER"
#define IDS_RPT_DYNAMIC 31430                      // "DİNAMİK"
#define IDS_RPT_END_FORCES_TITLE 31470             // "ELEMANLARIN UÇ KUVVETLERİ"
#define IDS_RPT_END_FORCE_COLUMNS 31480            // "Eleman Adı" ... "mb2"
#define IDS_RPT_END_FORCE_COLUMNS_LAST 31493
#define IDS_RPT_END_FORCE_CASES 31500              // the fourteen load cases, 31500 to 31513
#define IDS_RPT_DISPLACEMENTS_TITLE 32890          // "KAT DEPLASMANLARI"
#define IDS_RPT_DISPLACEMENT_COLUMNS 32910         // "Kat" ... θ
#define IDS_RPT_DISPLACEMENT_COLUMNS_LAST 32913
#define IDS_RPT_LATERAL_LOADS_TITLE 32920          // "KATLARA ETKİYEN YATAY YÜKLER"
#define IDS_RPT_LATERAL_CASE_E1 32925              // cases 1 to 4, 32925 to 32928
#define IDS_RPT_LATERAL_CASE_W1 32929              // cases 7 to 14, 32929 to 32936
#define IDS_RPT_LATERAL_COLUMNS 32940              // "Kat" ... "Mb"
#define IDS_RPT_LATERAL_COLUMNS_LAST 32945
#define IDS_RPT_FRAME_ELEMENTS_TITLE 32950         // "YAPI UZAY ÇERÇEVE ELEMAN BİLGİLERİ"
#define IDS_RPT_FRAME_ELEMENT_COLUMNS 32960        // "Eleman" ... "Ey2"
#define IDS_RPT_FRAME_ELEMENT_COLUMNS_LAST 32974
#define IDS_RPT_STOREY_INFO_TITLE 32980            // "KAT EŞDEĞER YATAY KUVVETLERİ VE GENEL BİLGİLERİ"
#define IDS_RPT_STOREY_INFO_COLUMNS 32990          // "Kat" ... "Ya"
#define IDS_RPT_STOREY_INFO_COLUMNS_LAST 33000
#define IDS_RPT_JOINTS_TITLE 33540                 // "DÜĞÜM NOKTASI DEPLASMANLARI"
#define IDS_RPT_JOINT_CASES 33550                  // the fourteen load cases, 33550 to 33563
#define IDS_RPT_JOINT_COLUMNS 33570                // "Dn" ... "R(z)"
#define IDS_RPT_JOINT_COLUMNS_LAST 33586
#define IDS_RPT_TOTAL_MASS 33680                   // the mode-count check
#define IDS_RPT_TOTAL_MASS_90 33690
#define IDS_RPT_TOTAL_MASS_5 33700
#define IDS_RPT_EFFECTIVE_MASS_TOTAL 33710
#define IDS_RPT_MODES_ENOUGH 33720
#define IDS_RPT_MODES_NOT_ENOUGH 33730
#define IDS_RPT_MODE_COUNT_TITLE 33740
#define IDS_RPT_SEMI_DYNAMIC_TITLE 33750           // "YARI DİNAMİK HESAP (...)"
#define IDS_RPT_MODE_ACCELERATION 33780            // more rows of the mode table
#define IDS_RPT_MODE_REDUCTION 33790
#define IDS_RPT_MODE_SPECTRAL_ORDINATE 33800
#define IDS_RPT_SPECTRUM_TITLE 33860               // "Spektrum Katsayısı(Spektrum Eğrisi)"
#define IDS_RPT_SPECTRUM_NOTE 33870
#define IDS_RPT_TOTAL 34130                        // "TOPLAM"

// The slab and beam sections
#define IDS_RPT_EXTRA 144                          // "Ekstra"
#define IDS_RPT_BEAMS_TITLE 31515                  // "KİRİŞLER"
#define IDS_RPT_BEAM_LOAD_COLUMNS 31530            // "Kiriş" ... "Eşdeğer q"
#define IDS_RPT_BEAM_LOAD_COLUMNS_LAST 31544
#define IDS_RPT_BEAM_BARS_TITLE 31560              // "Kirişlerin Donatıları"
#define IDS_RPT_BEAM_BAR_COLUMNS 31580             // "Kiriş" ... "Alt ilave"
#define IDS_RPT_BEAM_BAR_COLUMNS_LAST 31597
#define IDS_RPT_LEFT 31605                         // "SOL"
#define IDS_RPT_RIGHT 31610                        // "SAĞ"
#define IDS_RPT_SLABS_TITLE 31670                  // "DÖŞEMELER"
#define IDS_RPT_SLABS_SUBTITLE 31680
#define IDS_RPT_SLAB_COLUMNS 31690                 // "Aks", "Kat", "L" ... "DntSağ"
#define IDS_RPT_SLAB_COLUMNS_LAST 31704
#define IDS_RPT_SLAB_AXIS 31710                    // "Aks", after a strip's number
#define IDS_RPT_RAFTS_TITLE 32650                  // "RADYE DÖŞEMELERİ"
#define IDS_RPT_RAFTS_SUBTITLE 32660
#define IDS_RPT_RAFT_COLUMNS 32670                 // "Aks", "Kat", " L " ... "DntSağ"
#define IDS_RPT_RAFT_COLUMNS_LAST 32684
#define IDS_RPT_BEAM_DESIGN_TITLE 33980            // "Kirişlerin Betonarme Hesap Sonuçları"
#define IDS_RPT_BEAM_DESIGN_COLUMNS 33990          // "Kiriş" ... "Moment0"
#define IDS_RPT_BEAM_DESIGN_COLUMNS_LAST 34002
#define IDS_RPT_SELF_WEIGHT 34110                  // "Zati"
#define IDS_RPT_WALL 34120                         // "Duvar"

// The joist sections
#define IDS_RPT_RIB_BARS_TITLE 32590               // "Nervür Kirişlerinin Donatıları"
#define IDS_RPT_WAFFLE_BARS_TITLE 32595            // "Kaset Kirişlerinin Donatıları"
#define IDS_RPT_JOIST_BAR_COLUMNS 32610            // "Kiriş" ... "Alt ilave"
#define IDS_RPT_JOIST_BAR_COLUMNS_LAST 32627
#define IDS_RPT_JOIST_LEFT 32630                   // "SOL"
#define IDS_RPT_JOIST_RIGHT 32640                  // "SAĞ"
#define IDS_RPT_JOIST_LOAD_COLUMNS 34160           // "Tipik Kiriş" ... "Eşdeğer q"
#define IDS_RPT_JOIST_LOAD_COLUMNS_LAST 34174
#define IDS_RPT_JOIST_LOADS_TITLE 57828            // "Nervür-Kaset Kirişi Yük Analizi"
#define IDS_RPT_JOISTS_TITLE 57829                 // "NERVÜR-KASET"
#define IDS_RPT_JOIST_SELF_WEIGHT 57830            // "Zati"
#define IDS_RPT_JOIST_TOTAL 57831                  // "TOPLAM"

// The column and panel sections
#define IDS_RPT_COLUMNS_TITLE 31630                // "KOLONLAR"
#define IDS_RPT_COLUMN_BARS_TITLE 31640            // "Kolonların Donatıları"
#define IDS_RPT_COLUMN_BAR_COLUMNS 31650           // "Kolon" ... "Etriye"
#define IDS_RPT_COLUMN_BAR_COLUMNS_LAST 31664
#define IDS_RPT_PANELS_TITLE 31765                 // "PANELLER"
#define IDS_RPT_PANEL_BARS_TITLE 31770             // "Panellerin Betonarme Hesap Sonuçları Ve Donatıları"
#define IDS_RPT_PANEL_BAR_COLUMNS 31780            // "Panel" ... "Vr"
#define IDS_RPT_PANEL_BAR_COLUMNS_LAST 31794
#define IDS_RPT_COLUMN_DESIGN_TITLE 33920          // "Kolonların Betonarme Hesap Sonuçları"
#define IDS_RPT_COLUMN_DESIGN_COLUMNS 33930        // "Kolon" ... "Asw/sMin"
#define IDS_RPT_COLUMN_DESIGN_COLUMNS_LAST 33946
#define IDS_RPT_PANEL_MOMENTS_TITLE 33950          // "Panellerin Tasarım Eğilme Momentleri"
#define IDS_RPT_PANEL_MOMENT_COLUMNS 33960         // "Panel" ... "Hcr"
#define IDS_RPT_PANEL_MOMENT_COLUMNS_LAST 33971

// "Metraj Rapor Ayarları" and the quantity take-off
#define ID_REPORT_QUANTITIES 12210               // "&Metraj"
#define IDD_QUANTITY_REPORT 13740
#define IDC_QR_SELECT_ALL 10010                  // "Hepsi"
#define IDC_QR_SELECT_NONE 10020                 // "Hiçbiri"
#define IDC_QR_CREATE_REPORT 10030               // "Metraj &Oluştur"
#define IDC_QR_DETAILED 10040                    // the five modes
#define IDC_QR_BY_ELEMENT_AND_STOREY 10050
#define IDC_QR_BY_ELEMENT 10060
#define IDC_QR_SLABS 10070                       // the ten element groups, 10070 + 10 x group
#define IDC_QR_TIE_BEAMS 10160
#define IDC_QR_POSITION_LIST 10170
#define IDC_QR_FORMWORK 10180
#define IDC_QR_CONCRETE 10190
#define IDC_QR_REBAR 10200
#define IDC_QR_NEW_PAGE 10210
#define IDC_QR_LARGE_FONT 10220
#define IDC_QR_SMALL_FONT 10230
#define IDC_QR_BY_STOREY 10240
#define IDC_QR_BY_STOREY_AND_ELEMENT 10250
#define IDS_QTY_FORMWORK_PROGRESS 24790          // "Kalıp Metrajı Hazırlanıyor"
#define IDS_QTY_CONCRETE_PROGRESS 24800          // "Beton Metrajı Hazırlanıyor"
#define IDS_QTY_REBAR_PROGRESS 24810             // "Donatı Metrajı Hazırlanıyor"
#define IDS_QTY_POSITION_PROGRESS 24820          // "Donatı Metrajı Poz Listesi Hazırlanıyor"
#define IDS_QTY_FORMWORK_TITLE 31950             // "KALIP METRAJI"
#define IDS_QTY_CONCRETE_TITLE 31960             // "BETON METRAJI"
#define IDS_QTY_REBAR_TITLE 31970                // "DONATI METRAJI"
#define IDS_QTY_REBAR_GROUP_TITLE 31980          // the groups' rebar titles, 31980 to 31989
#define IDS_QTY_POSITION_LIST_TITLE 31990        // the groups' position-list titles, 31990 to 31999
#define IDS_QTY_DESCRIPTION 32120                // "Açıklama"
#define IDS_QTY_WIDTH 32130                      // "En"
#define IDS_QTY_LENGTH 32140                     // "Boy"
#define IDS_QTY_HEIGHT 32150                     // "Yükseklik"
#define IDS_QTY_TOTAL 32160                      // "TOPLAM"
#define IDS_QTY_BAR_LENGTH 32170                 // "Uzunluk"
#define IDS_QTY_POSITION 32180                   // "Poz"
#define IDS_QTY_COUNT 32190                      // "Adet"
#define IDS_QTY_DIAMETER 32200                   // "Çapı"
#define IDS_QTY_WEIGHT 32210                     // "Ağırlık"
#define IDS_QTY_STOREY_TOTAL 32230               // "KAT TOPLAM"
#define IDS_QTY_PROJECT_TOTAL 32240              // "PROJE TOPLAM"
#define IDS_QTY_POLYGON 32250                    // "poligon"
#define IDS_QTY_GROUP_TITLE 34140                // the element groups' titles, 34140 to 34149
#define IDS_QTY_GRAND_TOTAL 34150                // "GENEL TOPLAM"
#define IDS_QTY_COLUMN_BAR_ITEM 57836            // "Kolon Boyuna Donatı"

// The architectural quick quantity report ("QREPORT")
#define IDS_QREP_PRODUCT_TITLE 31010             // the first line of its page header
#define IDS_QREP_PLASTER_TITLE 31020             // "27.531 İÇ SIVA METRAJI"
#define IDS_QREP_CEILING_TITLE 31030             // "27.535 TAVAN SIVASI METRAJI"
#define IDS_QREP_WALLS_TITLE 31040               // "18.0711 DUVAR METRAJI"
#define IDS_QREP_COLUMNS 31050                   // the column heads, 31050 to 31120
#define IDS_QREP_ROOM_TOTAL 31130                // "MAHAL TOPLAMI"
#define IDS_QREP_FACE_REMAINDER 31160            // "Kolon dişi + Kiriş Yan Yüzeyleri"
#define IDS_QREP_WALL_TOTAL 31170                // "Duvar Toplamı"
#define IDS_QREP_PIECES 31180                    // "adet"
#define IDS_QREP_REVEAL 31190                    // "kapı/pencere"
#define IDS_QREP_OPENING_DEDUCTION 31200         // "minha kapı/pencere"
#define IDS_QREP_CEILING 31210                   // "Tavan + Kiriş Tabanı"
#define IDS_QREP_GRAND_TOTAL 31220               // "GENEL TOPLAM"
