<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tavisu" tilewidth="32" tileheight="32" tilecount="1520" columns="40">
 <image source="tavisu_tiles.png" width="1280" height="1216"/>
</tileset>
