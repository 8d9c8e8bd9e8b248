#pragma once

// The class-library stand-in on Qt Widgets.
//
// Property convention, for the whole layer: a property P of the class
// library is a getter P() and a setter setP(value) (Drive() and
// setDrive()), the getter only where something reads the property; where a
// class derives from a Qt class and Qt already has the property, Qt's own
// accessors are used (isEnabled(), setEnabled()), never hidden by a
// function of the same name, and a control reacts to the change in Qt's
// change events, so a call through the Qt base class does the same. Event
// properties OnX are set with setOnX and are run through RunEvent, so an
// exception a handler lets go is shown by the application and the program
// goes on. Texts are byte strings (std::string), kept exactly as given and
// decoded only to be drawn.

#include "vcl/Application.h"
#include "vcl/Cursor.h"
#include "vcl/Events.h"
#include "vcl/Exception.h"
#include "vcl/FileCtrls.h"
#include "vcl/Form.h"
#include "vcl/ListView.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
