// Dispatches the low floor's moved event by its literal name.
void tap() { dispatch("lowMoved"); }
