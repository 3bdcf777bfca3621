# Fails when a file under CORE_DIR includes a header of Qt's GUI, widget or
# multimedia modules, or one of the platform or user-interface layers.
file(GLOB_RECURSE files ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "<Qt(Gui|Widgets|Multimedia|PrintSupport|SerialPort)/"
       OR line MATCHES "<Q(Widget|Application|GuiApplication|Color|Palette|Painter|Pixmap|Font|Screen|SoundEffect|MediaPlayer|Action|KeyEvent|Clipboard)[>.]"
       OR line MATCHES "\"(ui|platform)/")
      list(APPEND bad "${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "The core includes code outside Qt Core:\n${text}")
endif()
