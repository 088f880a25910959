# Build settings: values the game needs that belong to the build, not to the code.
# They are written into one generated header, BuildSettings.h. Keys are never logged.
set(TAVISU_FILE_HOST_URL "" CACHE STRING "Base URL of the static file host (ends in /); empty means the bundled host as file://")
set(TAVISU_DB_KEY "Zx8Qm2Lp" CACHE STRING "8-character database key")
set(TAVISU_DB_KEY_SALT "tavisu-db-salt-v1" CACHE STRING "Salt of the database key derivation")
set(TAVISU_SCRAMBLE_KEY "0x5A" CACHE STRING "One-byte key of the game-master document")
set(TAVISU_AMOAD_BANNER_SLOT "3f1b5c9e2a7d4f608b1c3e5a7f9d2b4c6e8a0f1d3b5c7e9a2d4f6b8c0e1a3c5e" CACHE STRING "AMoAd banner slot")
set(TAVISU_AMOAD_INTERSTITIAL_SLOT "8a2c4e6f0b1d3f5a7c9e2b4d6f8a0c1e3a5c7e9b2d4f6a8c0e1b3d5f7a9c2e4b" CACHE STRING "AMoAd interstitial slot registered at launch")
set(TAVISU_AMOAD_TITLE_SLOT "c5e7a9b1d3f50a2c4e6b8d0f1a3c5e7b9d2f4a6c8e0b1d3f5a7c9e2b4d6f8a0c" CACHE STRING "AMoAd interstitial slot of the title")
set(TAVISU_AMOAD_RETRY_SLOT "7b9d1f3a5c7e9b2d4f6a8c0e1b3d5f7a9c2e4b6d8f0a1c3e5a7b9d2f4a6c8e0b" CACHE STRING "AMoAd interstitial slot of a level started by a retry")
set(TAVISU_AMOAD_RESULT_SLOT "e1a3c5e7b9d2f4a6c8e0b1d3f5a7c9e2b4d6f8a0c3e5a7b9d1f3a5c7e9b2d4f6" CACHE STRING "AMoAd interstitial slot of the result popup")
set(TAVISU_IMOBILE_PUBLISHER_ID "31245" CACHE STRING "i-mobile publisher id (5 digits)")
set(TAVISU_IMOBILE_MEDIA_ID "204815" CACHE STRING "i-mobile media id (6 digits)")
set(TAVISU_IMOBILE_FULLSCREEN_SPOT_ID "618342" CACHE STRING "i-mobile full-screen spot id (6 digits)")
set(TAVISU_IMOBILE_ICON_SPOT_ID "618343" CACHE STRING "i-mobile icon spot id (6 digits)")
set(TAVISU_ADSTIR_MEDIA_ID "MEDIA-7d3a91c2" CACHE STRING "Adstir media id")
set(TAVISU_ADSTIR_SPOT_NO "1" CACHE STRING "Adstir spot number")
set(TAVISU_FOX_CONVERSION_URL "https://app-adforce.example.invalid/ad/p/r?_site=1&_article=1&_link=1&_image=1" CACHE STRING "F.O.X conversion URL")
set(TAVISU_LICENSE_HOST "https://tessaron.example.invalid/license/" CACHE STRING "Licence page")
set(TAVISU_POLICY_HOST "https://tessaron.example.invalid/policy/" CACHE STRING "Privacy policy page")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)

# The source tree's place, for tests only: their fixtures read content/ and Resources/ from it.
add_library(tavisu_test_paths INTERFACE)
target_compile_definitions(tavisu_test_paths INTERFACE TAVISU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
