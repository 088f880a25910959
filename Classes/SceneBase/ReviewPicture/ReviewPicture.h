#pragma once

// The review-reward ribbon (a 555 x 89 PNG) as standard base64 text. The program carries it so
// that the reward popup shows it even where the resource folder holds an older ribbon.
const char* reviewPictureBase64Text();
