#!/usr/bin/env python3
"""Prints the judged precision and recall of every plug-in drawing, scene and view.

Usage: build/bin/judged_drawing_tests --gtest_output=xml:judged.xml; scripts/judged_figures.py judged.xml
"""
import sys
import xml.etree.ElementTree as ET

for case in ET.parse(sys.argv[1]).iter("testcase"):
    figures = {p.get("name"): float(p.get("value")) for p in case.iter("property")}
    name = case.get("name").split("/")[-1]
    failed = " FAILED" if case.find("failure") is not None else ""
    print(f"{name:70} precision {figures.get('precision', 0):.4f}"
          f"  recall {figures.get('recall', 0):.4f}{failed}")
