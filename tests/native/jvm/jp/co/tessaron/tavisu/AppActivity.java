package jp.co.tessaron.tavisu;

import java.util.ArrayDeque;

// A stand-in for the activity: every host method records its name and arguments, the answers
// go back through the library's native callbacks, the back key through its own entry point.
public class AppActivity {
    static {
        System.load(System.getProperty("tavisu.native.library"));
    }

    private static final ArrayDeque<String[]> calls = new ArrayDeque<>();
    private static String textField = "";

    public static native void cbReview(int code);
    public static native void cbShare(int code);
    public static native void cbAd(int code);
    public static native void onBackKey();

    // Test controls.
    public static void reset() {
        calls.clear();
        textField = "";
    }

    public static int callCount() {
        return calls.size();
    }

    // The oldest recorded call as { name, arguments... }, or null.
    public static String[] takeCall() {
        return calls.poll();
    }

    // What the activity's dialog, share and video listeners do.
    public static void answerDialog(int code) {
        cbReview(code);
    }

    public static void finishShare(int code) {
        cbShare(code);
    }

    public static void reportVideo(int code) {
        cbAd(code);
    }

    // What the activity's onBackPressed does.
    public static void pressBack() {
        onBackKey();
    }

    private static void record(String name, Object... args) {
        String[] call = new String[args.length + 1];
        call[0] = name;
        for (int i = 0; i < args.length; ++i) call[i + 1] = String.valueOf(args[i]);
        calls.add(call);
    }

    // CommonNativeBridge
    public static void onLaunchBrowser(String url) { record("onLaunchBrowser", url); }
    public static void initTextField(float x, float y, float width, float height, String hint) {
        record("initTextField", x, y, width, height, hint);
    }
    public static void setTextFieldVisible(boolean visible) { record("setTextFieldVisible", visible); }
    public static void setTextFieldString(String text) {
        record("setTextFieldString", text);
        textField = text;
    }
    public static String getTextFieldString() {
        record("getTextFieldString");
        return textField;
    }
    public static void deleteKeyboard() { record("deleteKeyboard"); }
    public static boolean isInstalledApp(String pkg) {
        record("isInstalledApp", pkg);
        return pkg.equals("jp.example.installed");
    }
    public static boolean canSatisfyIconAdOSVersion() {
        record("canSatisfyIconAdOSVersion");
        return true;
    }
    public static void sendScreen(String name) { record("sendScreen", name); }
    public static void sendEvent(String category, String action, String label) {
        record("sendEvent", category, action, label);
    }
    public static void showMsg(String text) { record("showMsg", text); }
    public static void showMsgReview(String title, String text, String first, String second, String third) {
        record("showMsgReview", title, text, first, second, third);
    }
    public static String getVerString() {
        record("getVerString");
        return "2.0.1-テスト";
    }
    public static void restartApp() {
        record("restartApp");
        throw new IllegalStateException("restart refused in the test activity");
    }
    public static void reloadIntent() { record("reloadIntent"); }

    // AdNativeBridge
    public static void showAdstirVideo() { record("showAdstirVideo"); }

    // NotificationNativeBridge
    public static void onInitNotification() { record("onInitNotification"); }
    public static void onRegisterNotificationOnce(float seconds, String text, int id) {
        record("onRegisterNotificationOnce", seconds, text, id);
    }
    public static void onCancelAll(int unused) { record("onCancelAll", unused); }

    // ShareNativeBridge
    public static void onShareTwitter(String text, String imagePath) { record("onShareTwitter", text, imagePath); }
    public static void onShareFacebook(String text, String imagePath) { record("onShareFacebook", text, imagePath); }
    public static void onSaveImageToPhotos(String path) { record("onSaveImageToPhotos", path); }

    // AMoAd
    public static void amoadRegisterInlineAd(String slot, int size, int horizontal, int vertical, int adjust,
                                             int offsetX, int offsetY) {
        record("amoadRegisterInlineAd", slot, size, horizontal, vertical, adjust, offsetX, offsetY);
    }
    public static void amoadShow(String slot) { record("amoadShow", slot); }
    public static void amoadRegisterInterstitialAd(String slot) { record("amoadRegisterInterstitialAd", slot); }
    public static void amoadShowInterstitialAd(String slot) { record("amoadShowInterstitialAd", slot); }

    // i-mobile
    public static void imobileRegisterSpotFullScreen(String publisher, String media, String spot) {
        record("imobileRegisterSpotFullScreen", publisher, media, spot);
    }
    public static void imobileShow(String spot) { record("imobileShow", spot); }
    public static void imobileRegisterSpotInline(String publisher, String media, String spot) {
        record("imobileRegisterSpotInline", publisher, media, spot);
    }
    public static int imobileShow(String spot, int adType, float x, float y, int iconNumber, int iconSize,
                                  int layoutWidth, boolean titleEnable, int titleFontSize, String titleFontColor,
                                  int titleOffset, boolean shadowEnable, String shadowColor, int shadowDx,
                                  int shadowDy) {
        record("imobileShow", spot, adType, x, y, iconNumber, iconSize, layoutWidth, titleEnable, titleFontSize,
               titleFontColor, titleOffset, shadowEnable, shadowColor, shadowDx, shadowDy);
        return 42;
    }
    public static void imobileSetVisibility(int handle, boolean visible) {
        record("imobileSetVisibility", handle, visible);
    }
    public static void imobileStartAll() { record("imobileStartAll"); }
    public static void imobileStopAll() { record("imobileStopAll"); }
    public static int imobileGetDisplayWidth() {
        record("imobileGetDisplayWidth");
        return 1080;
    }
    public static int imobileGetDisplayHeight() {
        record("imobileGetDisplayHeight");
        return 1920;
    }

    // F.O.X
    public static void foxSendConversion(String url) { record("foxSendConversion", url); }
    public static void foxSendConversion(String url, String buid) { record("foxSendConversion", url, buid); }
    public static void foxSendStartSession() { record("foxSendStartSession"); }
    public static void foxSendLtv(int ltvId) { record("foxSendLtv", ltvId); }
    public static void foxSendLtv(int ltvId, String buid) { record("foxSendLtv", ltvId, buid); }
    public static void foxAddParameter(String name, String value) { record("foxAddParameter", name, value); }
    public static void foxSendEvent(String name, int ltvId) { record("foxSendEvent", name, ltvId); }
    public static void foxSendEvent(String name, int ltvId, String buid) { record("foxSendEvent", name, ltvId, buid); }
    public static void foxSendUserInfo(String userId, String attributes) {
        record("foxSendUserInfo", userId, attributes);
    }
    public static void foxNotifyManager(String senderId) { record("foxNotifyManager", senderId); }
    public static void foxUpdateFrom2_10_4g() { record("foxUpdateFrom2_10_4g"); }
}
