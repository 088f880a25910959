package jp.co.tessaron.tavisu;

import android.app.Activity;
import android.app.AlarmManager;
import android.app.AlertDialog;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.text.Editable;
import android.text.TextWatcher;
import android.util.Log;
import android.view.Gravity;
import android.view.View;
import android.view.inputmethod.InputMethodManager;
import android.widget.EditText;
import android.widget.FrameLayout;

import java.io.File;

// The game's activity: the static methods the native bridges call (on the game's thread) and
// the native callbacks that answer them and report the back key (called on the game's thread).
public class AppActivity extends Activity {
    static {
        System.loadLibrary("tavisu");
    }

    private static final String TAG = "tavisu";
    private static final int REQUEST_SHARE = 7301;
    private static final String PREFS = "tavisu_shell";
    private static final String PREF_NOTIFICATION_IDS = "notification_ids";
    // initTextField's rectangle is given on a screen this many points wide.
    private static final float SHELL_SCREEN_WIDTH = 360f;

    private static AppActivity instance;
    private static volatile String textFieldContent = "";

    // The engine's view; its queue is the game's thread.
    protected GLSurfaceView gameView;
    protected KitGlue kits = new KitGlue();
    private EditText textField;

    private static native void cbReview(int code);
    private static native void cbShare(int code);
    private static native void cbAd(int code);
    private static native void onBackKey();

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        instance = this;
    }

    // The back key goes to the game, which presses the screen's own back button (or nothing, on
    // the title); the activity is never finished by it.
    @Override
    public void onBackPressed() {
        onGameThread(AppActivity::onBackKey);
    }

    @Override
    protected void onDestroy() {
        if (instance == this) instance = null;
        super.onDestroy();
    }

    private static void onUiThread(Runnable work) {
        AppActivity activity = instance;
        if (activity != null) activity.runOnUiThread(work);
    }

    private static void onGameThread(Runnable work) {
        AppActivity activity = instance;
        if (activity != null && activity.gameView != null) activity.gameView.queueEvent(work);
    }

    private static void answerDialog(final int code) { onGameThread(() -> cbReview(code)); }

    // Browser: web addresses only, as the desktop shell.
    public static void onLaunchBrowser(final String url) {
        final Uri uri = Uri.parse(url);
        if (!"http".equalsIgnoreCase(uri.getScheme()) && !"https".equalsIgnoreCase(uri.getScheme())) {
            Log.w(TAG, "browser refused a non-web address");
            return;
        }
        onUiThread(() -> {
            try {
                instance.startActivity(new Intent(Intent.ACTION_VIEW, uri));
            } catch (android.content.ActivityNotFoundException e) {
                Log.w(TAG, "no browser", e);
            }
        });
    }

    // Text field
    public static void initTextField(final float x, final float y, final float width, final float height,
                                     final String hint) {
        onUiThread(() -> instance.makeTextField(x, y, width, height, hint));
    }

    private void makeTextField(float x, float y, float width, float height, String hint) {
        if (textField != null) ((FrameLayout) textField.getParent()).removeView(textField);
        float scale = getResources().getDisplayMetrics().widthPixels / SHELL_SCREEN_WIDTH;
        textField = new EditText(this);
        textField.setHint(hint);
        textField.setGravity(Gravity.TOP | Gravity.START);
        textField.setVisibility(View.GONE);
        textFieldContent = "";
        textField.addTextChangedListener(new TextWatcher() {
            @Override public void beforeTextChanged(CharSequence s, int start, int count, int after) {}
            @Override public void onTextChanged(CharSequence s, int start, int before, int count) {}
            @Override public void afterTextChanged(Editable s) { textFieldContent = s.toString(); }
        });
        FrameLayout.LayoutParams params =
                new FrameLayout.LayoutParams(Math.round(width * scale), Math.round(height * scale));
        params.leftMargin = Math.round(x * scale);
        params.topMargin = Math.round(y * scale);
        FrameLayout layer = new FrameLayout(this);
        layer.addView(textField, params);
        addContentView(layer, new FrameLayout.LayoutParams(FrameLayout.LayoutParams.MATCH_PARENT,
                                                           FrameLayout.LayoutParams.MATCH_PARENT));
    }

    public static void setTextFieldVisible(final boolean visible) {
        onUiThread(() -> {
            if (instance.textField == null) return;
            instance.textField.setVisibility(visible ? View.VISIBLE : View.GONE);
            if (!visible) deleteKeyboard();
        });
    }

    public static void setTextFieldString(final String text) {
        textFieldContent = text;
        onUiThread(() -> {
            if (instance.textField != null) instance.textField.setText(text);
        });
    }

    public static String getTextFieldString() { return textFieldContent; }

    public static void deleteKeyboard() {
        onUiThread(() -> {
            if (instance.textField == null) return;
            InputMethodManager keyboard = (InputMethodManager) instance.getSystemService(Context.INPUT_METHOD_SERVICE);
            if (keyboard != null) keyboard.hideSoftInputFromWindow(instance.textField.getWindowToken(), 0);
        });
    }

    // Device
    public static boolean isInstalledApp(String pkg) {
        AppActivity activity = instance;
        if (activity == null) return false;
        try {
            activity.getPackageManager().getPackageInfo(pkg, 0);
            return true;
        } catch (PackageManager.NameNotFoundException e) {
            return false;
        }
    }

    public static boolean canSatisfyIconAdOSVersion() { return Build.VERSION.SDK_INT >= 21; }

    public static String getVerString() {
        AppActivity activity = instance;
        if (activity == null) return "";
        try {
            return activity.getPackageManager().getPackageInfo(activity.getPackageName(), 0).versionName;
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }

    public static void restartApp() { reloadIntent(); }

    public static void reloadIntent() {
        onUiThread(() -> {
            Intent again = new Intent(instance, AppActivity.class);
            again.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK | Intent.FLAG_ACTIVITY_CLEAR_TASK);
            instance.startActivity(again);
            instance.finish();
        });
    }

    // Analytics
    public static void sendScreen(String name) { Log.i(TAG, "screen " + name); }

    public static void sendEvent(String category, String action, String label) {
        Log.i(TAG, "event " + category + " / " + action + " / " + label);
    }

    // Dialogs: every button answers with its position; they cannot be dismissed without one.
    public static void showMsg(final String text) {
        onUiThread(() -> new AlertDialog.Builder(instance)
                .setMessage(text)
                .setCancelable(false)
                .setPositiveButton("OK", (dialog, which) -> answerDialog(0))
                .show());
    }

    public static void showMsgReview(final String title, final String text, final String first,
                                     final String second, final String third) {
        onUiThread(() -> {
            AlertDialog.Builder builder = new AlertDialog.Builder(instance)
                    .setTitle(title).setMessage(text).setCancelable(false);
            if (!first.isEmpty()) builder.setNegativeButton(first, (dialog, which) -> answerDialog(0));
            if (!second.isEmpty()) builder.setPositiveButton(second, (dialog, which) -> answerDialog(1));
            if (!third.isEmpty()) builder.setNeutralButton(third, (dialog, which) -> answerDialog(2));
            if (first.isEmpty() && second.isEmpty() && third.isEmpty()) {
                builder.setPositiveButton("OK", (dialog, which) -> answerDialog(0));
            }
            builder.show();
        });
    }

    // Rewarded video
    public static void showAdstirVideo() {
        onUiThread(() -> instance.kits.showRewardedVideo(instance, code -> onGameThread(() -> cbAd(code))));
    }

    // Local notifications, kept by id so that onCancelAll reaches every one.
    public static void onInitNotification() {}

    public static void onRegisterNotificationOnce(float seconds, String text, int id) {
        AppActivity activity = instance;
        if (activity == null) return;
        AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        if (alarms == null) return;
        long due = System.currentTimeMillis() + (long) (Math.max(0f, seconds) * 1000f);
        alarms.set(AlarmManager.RTC_WAKEUP, due, activity.notificationIntent(id, text));
        SharedPreferences prefs = activity.getSharedPreferences(PREFS, MODE_PRIVATE);
        String ids = prefs.getString(PREF_NOTIFICATION_IDS, "");
        prefs.edit().putString(PREF_NOTIFICATION_IDS, ids.isEmpty() ? "" + id : ids + "," + id).apply();
    }

    public static void onCancelAll(int unused) {
        AppActivity activity = instance;
        if (activity == null) return;
        AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        SharedPreferences prefs = activity.getSharedPreferences(PREFS, MODE_PRIVATE);
        for (String id : prefs.getString(PREF_NOTIFICATION_IDS, "").split(",")) {
            if (id.isEmpty() || alarms == null) continue;
            alarms.cancel(activity.notificationIntent(Integer.parseInt(id), ""));
        }
        prefs.edit().remove(PREF_NOTIFICATION_IDS).apply();
    }

    private PendingIntent notificationIntent(int id, String text) {
        Intent intent = new Intent(this, NotificationReceiver.class);
        intent.putExtra(NotificationReceiver.EXTRA_ID, id);
        intent.putExtra(NotificationReceiver.EXTRA_TEXT, text);
        return PendingIntent.getBroadcast(this, id, intent,
                                          PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }

    // Sharing: the system's share sheet aimed at the service's app when it is installed; any
    // return from it completes the share.
    public static void onShareTwitter(String text, String imagePath) { share("com.twitter.android", text, imagePath); }

    public static void onShareFacebook(String text, String imagePath) { share("com.facebook.katana", text, imagePath); }

    private static void share(final String pkg, final String text, final String imagePath) {
        onUiThread(() -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("image/png");
            send.putExtra(Intent.EXTRA_TEXT, text);
            send.putExtra(Intent.EXTRA_STREAM, instance.shareUri(imagePath));
            send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            if (isInstalledApp(pkg)) send.setPackage(pkg);
            try {
                instance.startActivityForResult(Intent.createChooser(send, null), REQUEST_SHARE);
            } catch (android.content.ActivityNotFoundException e) {
                onGameThread(() -> cbShare(0));
            }
        });
    }

    private Uri shareUri(String path) {
        return androidx.core.content.FileProvider.getUriForFile(this, getPackageName() + ".files", new File(path));
    }

    public static void onSaveImageToPhotos(String path) {
        onUiThread(() -> {
            try {
                android.provider.MediaStore.Images.Media.insertImage(
                        instance.getContentResolver(), path, new File(path).getName(), null);
            } catch (java.io.FileNotFoundException e) {
                Log.w(TAG, "picture not found", e);
            }
        });
    }

    @Override
    protected void onActivityResult(int requestCode, final int resultCode, Intent data) {
        super.onActivityResult(requestCode, resultCode, data);
        if (requestCode == REQUEST_SHARE) onGameThread(() -> cbShare(resultCode == RESULT_OK ? 1 : 0));
    }

    // Ad and tracking kits, forwarded with the activity as their context.
    public static void amoadRegisterInlineAd(String slot, int size, int horizontal, int vertical, int adjust,
                                             int offsetX, int offsetY) {
        onUiThread(() -> instance.kits.amoadRegisterInlineAd(instance, slot, size, horizontal, vertical, adjust,
                                                              offsetX, offsetY));
    }
    public static void amoadShow(String slot) { onUiThread(() -> instance.kits.amoadShow(instance, slot)); }
    public static void amoadRegisterInterstitialAd(String slot) {
        onUiThread(() -> instance.kits.amoadRegisterInterstitialAd(instance, slot));
    }
    public static void amoadShowInterstitialAd(String slot) {
        onUiThread(() -> instance.kits.amoadShowInterstitialAd(instance, slot));
    }

    public static void imobileRegisterSpotFullScreen(String publisher, String media, String spot) {
        onUiThread(() -> instance.kits.imobileRegisterSpot(instance, true, publisher, media, spot));
    }
    public static void imobileShow(String spot) { onUiThread(() -> instance.kits.imobileShowFullScreen(instance, spot)); }
    public static void imobileRegisterSpotInline(String publisher, String media, String spot) {
        onUiThread(() -> instance.kits.imobileRegisterSpot(instance, false, publisher, media, spot));
    }
    // Called on the game's thread, which waits for the handle.
    public static int imobileShow(String spot, int adType, float x, float y, int iconNumber, int iconSize,
                                  int layoutWidth, boolean titleEnable, int titleFontSize, String titleFontColor,
                                  int titleOffset, boolean shadowEnable, String shadowColor, int shadowDx,
                                  int shadowDy) {
        AppActivity activity = instance;
        if (activity == null) return 0;
        int[] numbers = {iconNumber, iconSize, layoutWidth, titleFontSize, titleOffset, shadowDx, shadowDy};
        return activity.kits.imobileShowIcon(activity, spot, adType, x, y, numbers, titleEnable, titleFontColor,
                                             shadowEnable, shadowColor);
    }
    public static void imobileSetVisibility(int handle, boolean visible) {
        onUiThread(() -> instance.kits.imobileSetVisibility(instance, handle, visible));
    }
    public static void imobileStartAll() { onUiThread(() -> instance.kits.imobileStartAll(instance)); }
    public static void imobileStopAll() { onUiThread(() -> instance.kits.imobileStopAll(instance)); }
    public static int imobileGetDisplayWidth() {
        AppActivity activity = instance;
        return activity == null ? 0 : activity.getResources().getDisplayMetrics().widthPixels;
    }
    public static int imobileGetDisplayHeight() {
        AppActivity activity = instance;
        return activity == null ? 0 : activity.getResources().getDisplayMetrics().heightPixels;
    }

    private static void fox(String call, Object... args) {
        AppActivity activity = instance;
        if (activity != null) activity.kits.fox(activity, call, args);
    }
    public static void foxSendConversion(String url) { fox("sendConversion", url); }
    public static void foxSendConversion(String url, String buid) { fox("sendConversion", url, buid); }
    public static void foxSendStartSession() { fox("sendStartSession"); }
    public static void foxSendLtv(int ltvId) { fox("sendLtv", ltvId); }
    public static void foxSendLtv(int ltvId, String buid) { fox("sendLtv", ltvId, buid); }
    public static void foxAddParameter(String name, String value) { fox("addParameter", name, value); }
    public static void foxSendEvent(String name, int ltvId) { fox("sendEvent", name, ltvId); }
    public static void foxSendEvent(String name, int ltvId, String buid) { fox("sendEvent", name, ltvId, buid); }
    public static void foxSendUserInfo(String userId, String attributes) { fox("sendUserInfo", userId, attributes); }
    public static void foxNotifyManager(String senderId) { fox("notifyManager", senderId); }
    public static void foxUpdateFrom2_10_4g() { fox("updateFrom2_10_4g"); }
}
