package jp.co.tessaron.tavisu;

import android.app.Activity;
import android.util.Log;

// Where the activity hands the ad and tracking kits' calls to their SDKs. The SDK glue of a
// release build replaces this with one that calls the kits; this one logs, so a build without
// the SDKs runs.
public class KitGlue {
    private static final String TAG = "tavisu.kits";

    // Reports rewarded-video codes (100..106) back to the activity.
    public interface VideoListener {
        void onVideoCode(int code);
    }

    public void amoadRegisterInlineAd(Activity activity, String slot, int size, int horizontal, int vertical,
                                      int adjust, int offsetX, int offsetY) {
        Log.i(TAG, "AMoAd registerInlineAd " + slot);
    }
    public void amoadShow(Activity activity, String slot) { Log.i(TAG, "AMoAd show " + slot); }
    public void amoadRegisterInterstitialAd(Activity activity, String slot) {
        Log.i(TAG, "AMoAd registerInterstitialAd " + slot);
    }
    public void amoadShowInterstitialAd(Activity activity, String slot) {
        Log.i(TAG, "AMoAd showInterstitialAd " + slot);
    }

    public void imobileRegisterSpot(Activity activity, boolean fullScreen, String publisher, String media,
                                    String spot) {
        Log.i(TAG, "i-mobile register " + spot);
    }
    public void imobileShowFullScreen(Activity activity, String spot) { Log.i(TAG, "i-mobile show " + spot); }
    // Returns the icon ad's handle, 0 when none could be shown.
    public int imobileShowIcon(Activity activity, String spot, int adType, float x, float y, int[] numbers,
                               boolean titleEnable, String titleColor, boolean shadowEnable, String shadowColor) {
        Log.i(TAG, "i-mobile show icon " + spot);
        return 0;
    }
    public void imobileSetVisibility(Activity activity, int handle, boolean visible) {}
    public void imobileStartAll(Activity activity) {}
    public void imobileStopAll(Activity activity) {}

    public void showRewardedVideo(Activity activity, VideoListener listener) {
        Log.i(TAG, "rewarded video unavailable in this build");
        listener.onVideoCode(103);
    }

    public void fox(Activity activity, String call, Object... args) { Log.i(TAG, "F.O.X " + call); }
}
