#!/bin/sh
# Stands in for velmora_host in the self-test of HostRoadCheck.cmake: a run
# that looks whole but missed one file.
echo "[host] setting resource-root: /x/package/"
echo "[host] stand-in server from ${VELMORA_PORT_FILE}: api 127.0.0.1:1"
echo "[host 0.017s frame 1] run engine::Scene#1 (stack 1)"
echo "[host] missing resource: Layouts/Popup/Gone.csb"
echo "[host] stopped after 60 frames, 1.000 s: the run length was reached"
