#!/usr/bin/env python3
"""Writes the game's data set into a game directory (placeholder until the generator lands)."""
import argparse
import os

parser = argparse.ArgumentParser()
parser.add_argument("--out", required=True)
args = parser.parse_args()
os.makedirs(os.path.join(args.out, "bmp"), exist_ok=True)
os.makedirs(os.path.join(args.out, "wav"), exist_ok=True)
