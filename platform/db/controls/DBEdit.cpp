// The data-aware edit control.
