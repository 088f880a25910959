package jp.co.tessaron.tavisu;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.os.Build;

// Shows a local notification scheduled by AppActivity.onRegisterNotificationOnce.
public class NotificationReceiver extends BroadcastReceiver {
    static final String EXTRA_ID = "id";
    static final String EXTRA_TEXT = "text";
    private static final String CHANNEL = "tavisu";

    @Override
    public void onReceive(Context context, Intent intent) {
        NotificationManager manager = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        if (manager == null) return;
        if (Build.VERSION.SDK_INT >= 26) {
            manager.createNotificationChannel(
                    new NotificationChannel(CHANNEL, "tavisu", NotificationManager.IMPORTANCE_DEFAULT));
        }
        Intent open = new Intent(context, AppActivity.class);
        open.setFlags(Intent.FLAG_ACTIVITY_SINGLE_TOP);
        PendingIntent tap = PendingIntent.getActivity(context, 0, open, PendingIntent.FLAG_IMMUTABLE);
        Notification.Builder builder = Build.VERSION.SDK_INT >= 26
                ? new Notification.Builder(context, CHANNEL) : new Notification.Builder(context);
        builder.setContentTitle(context.getApplicationInfo().loadLabel(context.getPackageManager()))
                .setContentText(intent.getStringExtra(EXTRA_TEXT))
                .setSmallIcon(context.getApplicationInfo().icon)
                .setContentIntent(tap)
                .setAutoCancel(true);
        manager.notify(intent.getIntExtra(EXTRA_ID, 0), builder.build());
    }
}
