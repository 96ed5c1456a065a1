#!/bin/sh
case $0 in /*) d=${0%/*} ;; */*) d=./${0%/*} ;; *) d=. ;; esac; exec sh "$d/saucer-range/saucer-range.sh" "$@"
