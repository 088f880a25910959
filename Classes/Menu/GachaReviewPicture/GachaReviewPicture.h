#pragma once

// The gacha screen's review picture (a 285 x 114 PNG) as standard base64 text.
const char* gachaReviewPictureBase64Text();
