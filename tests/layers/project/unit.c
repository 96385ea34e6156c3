/* Never compiled: the layer test only configures. */
